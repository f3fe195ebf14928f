// The campaign's missions played from their starts by their checked-in scripts (touches
// and tilt only, written by the pilot tool), through the executable: each winning script
// ends in the accomplished dialog with the next level stored (winning Mission 8 stores 9,
// past the last mission); each losing one ends in the failed dialog with nothing stored.
// Regenerate a mission's pair with the pilot tool after a change to its scene (README).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/ScriptedMission.h"

using testsupport::ScriptedMission;

namespace {

const ScriptedMission kScripts[] = {
    {"Mission2", CORVANE_TEST_DIR "/Mission2-win.txt", 3, ScriptedMission::kCompleted, 3},
    {"Mission2", CORVANE_TEST_DIR "/Mission2-lose.txt", 3, ScriptedMission::kFailed, 1},
    {"Mission3", CORVANE_TEST_DIR "/Mission3-win.txt", 3, ScriptedMission::kCompleted, 4},
    {"Mission3", CORVANE_TEST_DIR "/Mission3-lose.txt", 3, ScriptedMission::kFailed, 1},
    {"Mission4", CORVANE_TEST_DIR "/Mission4-win.txt", 3, ScriptedMission::kCompleted, 5},
    {"Mission4", CORVANE_TEST_DIR "/Mission4-lose.txt", 3, ScriptedMission::kFailed, 1},
    {"Mission5", CORVANE_TEST_DIR "/Mission5-win.txt", 5, ScriptedMission::kCompleted, 6},
    {"Mission5", CORVANE_TEST_DIR "/Mission5-lose.txt", 5, ScriptedMission::kFailed, 1},
    {"Mission6", CORVANE_TEST_DIR "/Mission6-win.txt", 6, ScriptedMission::kCompleted, 7},
    {"Mission6", CORVANE_TEST_DIR "/Mission6-lose.txt", 6, ScriptedMission::kFailed, 1},
    {"Mission7", CORVANE_TEST_DIR "/Mission7-win.txt", 7, ScriptedMission::kCompleted, 8},
    {"Mission7", CORVANE_TEST_DIR "/Mission7-lose.txt", 7, ScriptedMission::kFailed, 1},
    {"Mission8", CORVANE_TEST_DIR "/Mission8-win.txt", 8, ScriptedMission::kCompleted, 9},
    {"Mission8", CORVANE_TEST_DIR "/Mission8-lose.txt", 8, ScriptedMission::kFailed, 1},
};

class CampaignScripts : public ::testing::TestWithParam<ScriptedMission> {};

}  // namespace

TEST_P(CampaignScripts, EndAsExpected) {
    testsupport::expectScriptedOutcome(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Played, CampaignScripts, ::testing::ValuesIn(kScripts),
                         testsupport::scriptedMissionName);

// Winning the third mission, and only the third, unlocks the Mi-24 in the stored progress
// (the wins of the second and fourth, on either side of it, do not).
TEST(CampaignUnlocks, WinningMissionThreeUnlocksTheMi24) {
    for (const ScriptedMission& m : {kScripts[0], kScripts[2], kScripts[4]}) {
        SCOPED_TRACE(m.script);
        testsupport::ScratchDir dir("unlock");
        const nlohmann::json end = testsupport::replayScriptedMission(m, dir);
        ASSERT_FALSE(end.is_discarded());
        const nlohmann::json prefs = nlohmann::json::parse(
            testsupport::slurp(dir.path() / "data" / "prefs.json"), nullptr, false);
        ASSERT_FALSE(prefs.is_discarded());
        const bool unlocked = prefs.contains("mi24_locked") && prefs["mi24_locked"] == 0;
        EXPECT_EQ(unlocked, m.scene == "Mission3") << prefs.dump();
    }
}
