// The libraries stay behind the engine: no game file and no public engine header includes
// SDL, GL, Bullet, OpenAL or tinygltf, or one of the engine's private headers (*Private.h),
// which are for the engine's own .cpp files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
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

// The engine's parts are layered: core; input and prefs; world; assets; physics, anim,
// audio and render; gui; app. A part includes its own headers and those of lower layers
// only (never a part of its own layer), and nothing in platform/ includes game/.
TEST(IncludeRules, EnginePartsIncludeOnlyLowerLayers) {
    const fs::path root = fs::path(CORVANE_TEST_DIR) / ".." / ".." / "..";
    const std::map<std::string, int> layer = {
        {"core", 0}, {"input", 1}, {"prefs", 1},  {"world", 2}, {"assets", 3}, {"physics", 4},
        {"anim", 4}, {"audio", 4}, {"render", 4}, {"gui", 5},   {"app", 6}};
    const std::regex include(R"(^\s*#\s*include\s*"(platform|game)/([a-z]+)/?)");
    size_t checked = 0;
    for (const auto& e : fs::recursive_directory_iterator(root / "platform")) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string part = fs::relative(e.path(), root / "platform").begin()->string();
        const auto self = layer.find(part);
        ASSERT_NE(self, layer.end()) << "platform/" << part << " has no layer in this test";
        ++checked;
        std::ifstream in(e.path());
        std::string line;
        std::smatch m;
        for (int n = 1; std::getline(in, line); ++n) {
            if (!std::regex_search(line, m, include)) continue;
            const std::string where =
                fs::relative(e.path(), root).string() + ":" + std::to_string(n) + ": " + line;
            if (m[1] == "game") {
                ADD_FAILURE() << where << " (the engine never includes the game)";
                continue;
            }
            const auto to = layer.find(m[2]);
            ASSERT_NE(to, layer.end()) << where;
            if (to->first == part) continue;
            EXPECT_LT(to->second, self->second)
                << where << " (" << part << " may not include " << to->first << ")";
        }
    }
    EXPECT_GT(checked, 100u);
}
