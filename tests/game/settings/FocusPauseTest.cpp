// Losing the window's focus (or the phone sending the game to the background) pauses a
// mission in play through its own pause, and leaves a menu alone: through the executable,
// with the input script's focus events.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/DumpRun.h"

using nlohmann::json;
using testsupport::ScratchDir;

namespace {

json run(const std::string& scene, const std::string& script, int frames) {
    ScratchDir dir("focus");
    return testsupport::runToDump(scene, script, frames, dir.path() / "data", dir);
}

const json& object(const json& dump, const std::string& path) {
    return testsupport::dumpedObject(dump, path);
}

constexpr int kPaused = 1, kPlay = 0;

}  // namespace

TEST(FocusPause, LosingTheFocusPausesAMissionInPlayAndItStaysPausedUntilThePlayerResumes) {
    // W held from the start: the helicopter flies until the focus goes.
    const std::string flying = "0 accel 0 -0.5 -0.85\nf1 key W down\n";
    const json lost = run("Mission1", flying + "f30 focus lost\n", 90);
    const json atLoss = run("Mission1", flying + "f30 focus lost\n", 32);
    EXPECT_EQ(lost["statics"]["GamePlayGUI.gameState"], kPaused);
    EXPECT_EQ(lost["timeScale"], 0.0);
    EXPECT_EQ(object(lost, "Corvane")["position"], object(atLoss, "Corvane")["position"])
        << "nothing moves while paused";
    EXPECT_FALSE(lost["statics"]["Helicopter_Script.moveForward"].get<bool>())
        << "the held key was let go";

    const json back = run("Mission1", flying + "f30 focus lost\nf40 focus gained\n", 60);
    EXPECT_EQ(back["statics"]["GamePlayGUI.gameState"], kPaused)
        << "coming back shows the paused dialog";
    const json resumed =
        run("Mission1", flying + "f30 focus lost\nf40 focus gained\nf45 key Escape down\n", 60);
    EXPECT_EQ(resumed["statics"]["GamePlayGUI.gameState"], kPlay)
        << "the back key resumes, as from any pause";
    EXPECT_EQ(resumed["timeScale"], 1.0);
}

TEST(FocusPause, AMenuGoesOnWhenTheFocusGoes) {
    const json menu = run("MainMenu", "f20 focus lost\n", 60);
    const json still = run("MainMenu", "# nothing\n", 60);
    EXPECT_EQ(menu["scene"]["name"], "MainMenu");
    EXPECT_EQ(menu["timeScale"], 1.0);
    EXPECT_EQ(object(menu, "MainMenu"), object(still, "MainMenu"))
        << "the menu goes on as if nothing happened";
    EXPECT_TRUE(object(menu, "MainMenu")["components"]["MainMenu"]["showMainMenu"].get<bool>());
    EXPECT_EQ(menu["statics"]["GamePlayGUI.gameState"], kPlay);
}
