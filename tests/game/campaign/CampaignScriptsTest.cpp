// The campaign played from each mission's start by its checked-in scripts (touches and tilt
// only), through the executable: a winning script ends in the accomplished dialog with the
// next mission opened in the stored "Level", a losing one in the failed dialog with nothing
// stored. One row per script; the scripts are written by the pilot tool (see the README).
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
};

class CampaignScripts : public ::testing::TestWithParam<ScriptedMission> {};

}  // namespace

TEST_P(CampaignScripts, EndAsExpected) { testsupport::expectScriptedOutcome(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Played, CampaignScripts, ::testing::ValuesIn(kScripts), testsupport::scriptedMissionName);

// Winning the third mission, and only the third, unlocks the Mi-24 in the stored progress.
TEST(CampaignUnlocks, WinningMissionThreeUnlocksTheMi24) {
    for (const ScriptedMission& m : {kScripts[0], kScripts[2], kScripts[4]}) {
        SCOPED_TRACE(m.script);
        testsupport::ScratchDir dir("unlock");
        const nlohmann::json end = testsupport::replayScriptedMission(m, dir);
        ASSERT_FALSE(end.is_discarded());
        const nlohmann::json prefs = nlohmann::json::parse(testsupport::slurp(dir.path() / "data" / "prefs.json"),
                                                           nullptr, false);
        ASSERT_FALSE(prefs.is_discarded());
        const bool unlocked = prefs.contains("mi24_locked") && prefs["mi24_locked"] == 0;
        EXPECT_EQ(unlocked, m.scene == "Mission3") << prefs.dump();
    }
}
