// A new player's first minute through the executable: from the loading screen through the
// main menu, the store (next, next, back) and the level selection into Mission 1, once
// with mouse clicks only and once with keys only. The world dump at the end shows where
// the tour arrived.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

extern char** environ;

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

int runGame(const std::vector<std::string>& args) {
    std::vector<std::string> all{CORVANE_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int ws = 0;
    waitpid(pid, &ws, 0);
    return WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
}

const json* object(const json& dump, const std::string& path) {
    for (const json& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

}  // namespace

TEST(MenuTour, FromTheLoadingScreenIntoMissionOne) {
    for (const char* tour : {"tour_mouse.txt", "tour_keys.txt"}) {
        SCOPED_TRACE(tour);
        const fs::path tmp = fs::temp_directory_path() / ("corvane-tour-" + std::to_string(::getpid()) + "-" + tour);
        fs::remove_all(tmp);
        fs::create_directories(tmp / "data");
        const std::string dumpFile = (tmp / "dump.json").string();
        // No --scene: the game starts where a player's does.
        const int status = runGame({"--headless", "--assets", CORVANE_ASSET_DIR, "--data-dir", (tmp / "data").string(),
                                    "--seed", "5", "--input", std::string(CORVANE_TEST_DIR) + "/" + tour, "--dump",
                                    dumpFile});
        ASSERT_EQ(status, 0);
        std::ifstream in(dumpFile);
        ASSERT_TRUE(in) << "no dump";
        const json dump = json::parse(in);
        EXPECT_EQ(dump["scene"]["name"], "Mission1");
        EXPECT_EQ(dump["scene"]["buildIndex"], 1);
        EXPECT_EQ(dump["statics"]["AppLevelData.PlayerHelicopter"], "Corvane") << "the store's back chose it again";
        EXPECT_EQ(dump["prefs"]["first_start"], "false");
        EXPECT_EQ(dump["prefs"]["player_helicopter"], "F16") << "the last step in the store was stored";
        const json* corvane = object(dump, "Corvane");
        ASSERT_NE(corvane, nullptr);
        EXPECT_TRUE((*corvane)["active"].get<bool>());
        EXPECT_GT((*corvane)["position"][1].get<double>(), 10.0) << "in the air";
        EXPECT_GT((*corvane)["components"]["Helicopter_Script"]["rotor_Velocity"].get<double>(), 0.0);
        const json* mi24 = object(dump, "Mi24");
        ASSERT_NE(mi24, nullptr);
        EXPECT_FALSE((*mi24)["active"].get<bool>());
        fs::remove_all(tmp);
    }
}
