// The campaign's missions played from their starts by their checked-in scripts (touches
// and tilt only, written by the pilot tool), through the executable: each winning script
// ends in the accomplished dialog with the next level stored (winning Mission 8 stores 9,
// past the last mission); each losing one ends in the failed dialog with nothing stored.
// Regenerate a mission's pair with the pilot tool after a change to its scene (README).
#include <gtest/gtest.h>

#include "tests/support/ScriptedMission.h"

using testsupport::ScriptedMission;

namespace {

const ScriptedMission kScripts[] = {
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

TEST_P(CampaignScripts, EndAsExpected) { testsupport::expectScriptedOutcome(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Played, CampaignScripts, ::testing::ValuesIn(kScripts), testsupport::scriptedMissionName);
