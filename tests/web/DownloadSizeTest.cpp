// What a browser downloads of the game's assets when it has fetched every package: the
// asset tree (packed into the page's packages, which the server sends compressed). The aim
// is 15 MB compressed for everything; the module and its script take about 1.15 MB of that.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

size_t gzipSize(const std::string& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                        reinterpret_cast<const Bytef*>(bytes.data()),
                        static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION),
              Z_OK);
    return size + 18 - 6;  // a gzip header and trailer instead of zlib's
}

TEST(BrowserDownload, TheAssetTreeFitsFourteenMegabytesCompressed) {
    constexpr size_t kBudget = 14'000'000;
    std::map<std::string, size_t> byFolder;
    size_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(CORVANE_ASSET_DIR)) {
        if (!e.is_regular_file()) continue;
        // The desktop's fallback font for Chinese, Japanese and Korean stays out of the page.
        if (e.path().filename().string().find("DroidSansFallback") != std::string::npos) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const size_t z = gzipSize(ss.str());
        total += z;
        byFolder[fs::relative(e.path(), CORVANE_ASSET_DIR).begin()->string()] += z;
    }
    std::string report;
    for (const auto& [folder, z] : byFolder)
        report += " " + folder + " " + std::to_string(z / 1000) + " kB";
    EXPECT_LE(total, kBudget) << "compressed per folder:" << report;
    EXPECT_GT(total, 0u);
}

}  // namespace
