// What the dialogs at a mission's end say, through the executable on the checked-in
// scripts: why a mission was lost (one row per way to lose), and what a win earned (its
// time, health, targets and stars, and the best rating stored beside the progress).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/DumpRun.h"
#include "tests/support/ScriptedMission.h"

using namespace testsupport;

namespace {

const nlohmann::json& missionGui(const nlohmann::json& dump) {
    return dumpedComponent(dump, "MissionGUI", "GamePlayGUI");
}

}  // namespace

struct LossRow {
    ScriptedMission run;
    const char* reason;
};

class MissionLoss : public ::testing::TestWithParam<LossRow> {};

TEST_P(MissionLoss, TheFailedDialogSaysWhy) {
    const LossRow& row = GetParam();
    ScratchDir dir("loss");
    const nlohmann::json end = replayScriptedMission(row.run, dir);
    ASSERT_FALSE(end.is_discarded());
    EXPECT_EQ(end["statics"]["GamePlayGUI.gameState"], ScriptedMission::kFailed);
    EXPECT_EQ(missionGui(end)["EndReason"], row.reason);
}

// Mission 2's losing script is shot down hovering at the depot; in Mission 3's a convoy
// vehicle reaches the fort.
INSTANTIATE_TEST_SUITE_P(
    Scripts, MissionLoss,
    ::testing::Values(
        LossRow{{"Mission2", CORVANE_TEST_DIR "/Mission2-lose.txt", 3, ScriptedMission::kFailed, 1},
                "shot down"},
        LossRow{{"Mission3", CORVANE_TEST_DIR "/Mission3-lose.txt", 3, ScriptedMission::kFailed, 1},
                "convoy"}),
    [](const ::testing::TestParamInfo<LossRow>& info) {
        return std::string(info.param.run.scene);
    });

TEST(MissionWin, TheAccomplishedDialogShowsTheScriptedWinsTimeHealthTargetsAndStars) {
    // The scripted win of Mission 2 (README, "The campaign"): 23 s, full health, all seven
    // targets; inside the mission's 90 s par with more than half the health: three stars.
    const ScriptedMission win{"Mission2", CORVANE_TEST_DIR "/Mission2-win.txt", 3,
                              ScriptedMission::kCompleted, 3};
    ScratchDir dir("win");
    const nlohmann::json end = replayScriptedMission(win, dir);
    ASSERT_FALSE(end.is_discarded());
    const nlohmann::json& gui = missionGui(end);
    EXPECT_NEAR(gui["WinTime"].get<double>(), 23.0, 1.5);
    EXPECT_EQ(gui["WinHealth"], 100);
    EXPECT_EQ(gui["WinTargets"], 7);
    EXPECT_EQ(gui["WinStars"], 3);
    EXPECT_EQ(end["prefs"]["stars_Mission2"], 3) << "the best rating is stored";
    EXPECT_EQ(end["prefs"]["Level"], 3) << "beside the progress, which keeps its meaning";
}
