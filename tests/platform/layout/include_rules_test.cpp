// The libraries stay behind the engine: no game file and no public engine header includes
// SDL, GL, Bullet, OpenAL or tinygltf, or one of the engine's private headers (*Private.h),
// which are for the engine's own .cpp files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

TEST(IncludeRules, GameCodeAndPublicHeadersReachNoLibraryOrPrivateHeader) {
    const fs::path root = fs::path(CORVANE_TEST_DIR) / ".." / ".." / "..";
    const std::regex forbidden(
        R"(^\s*#\s*include\s*[<"](SDL|GL/|GLES|epoxy/|bt|Bullet|AL/|tiny_gltf|[^">]*Private\.h))");
    size_t checked = 0;
    for (const char* dir : {"game", "platform"}) {
        for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
            if (!e.is_regular_file()) continue;
            const std::string name = e.path().filename().string();
            const std::string ext = e.path().extension().string();
            const bool game = std::string(dir) == "game";
            const bool publicHeader = ext == ".h" && name.find("Private.h") == std::string::npos;
            if (!(game && (ext == ".h" || ext == ".cpp")) && !(!game && publicHeader)) continue;
            ++checked;
            std::ifstream in(e.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n)
                EXPECT_FALSE(std::regex_search(line, forbidden))
                    << fs::relative(e.path(), root).string() << ":" << n << ": " << line;
        }
    }
    EXPECT_GT(checked, 50u);
}
