// Mission 1's flow through the executable: the pause button and the resume button by
// mouse, then a loss: hovering within a launcher tank's range until the health is gone
// brings up the failed dialog with time stopped, and its home button opens the main menu.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunGame.h"

using namespace testsupport;
using nlohmann::json;

namespace {

json readDump(const std::string& file) {
    json j = json::parse(slurp(file), nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << file;
    return j;
}

}  // namespace

TEST(Mission1Flow, PausedByMouseThenShotDownAndHomeFromTheFailedDialog) {
    ScratchDir dir("flow");
    // 1280 x 720: the pause button's centre is at (0.965, 0.045) of the screen; the
    // dialog buttons' centres are 0.562 down, resume at 0.311 across, home (failed) at 0.591.
    std::string script =
        "0.5 key W down\n4.5 key W up\n"
        "6.0 mouse down 0.965 0.045\n6.05 mouse up 0.965 0.045\n"
        "6.5 dump " +
        dir.file("paused.json") +
        "\n"
        "7.5 mouse down 0.311 0.562\n7.55 mouse up 0.311 0.562\n"
        "8.0 dump " +
        dir.file("resumed.json") +
        "\n"
        "62.0 dump " +
        dir.file("failed.json") +
        "\n"
        "62.5 mouse down 0.591 0.562\n62.55 mouse up 0.591 0.562\n"
        "63.0 dump " +
        dir.file("home.json") + "\n";
    const std::vector<std::string> args = {
        "--scene",         "Mission1",   "--assets",
        CORVANE_ASSET_DIR, "--data-dir", (dir.path() / "data").string(),
        "--seed",          "3",          "--fixed-dt",
        "0.0166667",       "--seconds",  "63.1",
        "--headless",      "--input",    dir.file("input.txt", script)};
    const RunResult r = runGame(args, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;

    const json paused = readDump(dir.file("paused.json"));
    EXPECT_EQ(paused["statics"]["GamePlayGUI.gameState"], 1);
    EXPECT_EQ(paused["timeScale"], 0);
    const json resumed = readDump(dir.file("resumed.json"));
    EXPECT_EQ(resumed["statics"]["GamePlayGUI.gameState"], 0);
    EXPECT_EQ(resumed["timeScale"], 1);

    const json failed = readDump(dir.file("failed.json"));
    EXPECT_EQ(failed["statics"]["GamePlayGUI.gameState"], 3);
    EXPECT_EQ(failed["timeScale"], 0);
    for (const json& o : failed["objects"])
        if (o["name"] == "Corvane") {
            EXPECT_LE(o["components"]["Helicopter_Weapon_Script"]["HealthValue"].get<float>(), 0.f)
                << "shot down";
        }
    const json home = readDump(dir.file("home.json"));
    EXPECT_EQ(home["scene"]["name"], "MainMenu");
    EXPECT_EQ(home["timeScale"], 1);
}
