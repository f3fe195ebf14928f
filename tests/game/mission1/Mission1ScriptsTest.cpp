// Mission 1 played from its start by its checked-in scripts (touches and tilt only),
// through the executable: the winning one ends in the accomplished dialog after the tap on
// the finish prompt with "Level" 2 stored; the losing one lets the convoy reach the north
// camp, which fails the mission with the helicopter still flying, and stores nothing. The
// same again with the desktop's mouse alone, and with the keyboard alone.
// Regenerate them with the pilot tool after a gameplay change (see the README).
#include <gtest/gtest.h>

#include "tests/support/ScriptedMission.h"

using testsupport::ScriptedMission;

namespace {

const ScriptedMission kScripts[] = {
    {"Mission1", CORVANE_TEST_DIR "/Mission1-win.txt", 3, ScriptedMission::kCompleted, 2},
    {"Mission1", CORVANE_TEST_DIR "/Mission1-lose.txt", 3, ScriptedMission::kFailed, 1},
    // The desktop's mouse alone: one button on one zone at a time, the right-button lean
    // written as the tilt it gives.
    {"Mission1", CORVANE_TEST_DIR "/Mission1-mouse-win.txt", 3, ScriptedMission::kCompleted, 2,
     ScriptedMission::kMouse},
    {"Mission1", CORVANE_TEST_DIR "/Mission1-mouse-lose.txt", 3, ScriptedMission::kFailed, 1, ScriptedMission::kMouse},
    // The keyboard alone: W S V B, the arrows, Return on the finish prompt.
    {"Mission1", CORVANE_TEST_DIR "/Mission1-keys-win.txt", 3, ScriptedMission::kCompleted, 2, ScriptedMission::kKeys},
    {"Mission1", CORVANE_TEST_DIR "/Mission1-keys-lose.txt", 3, ScriptedMission::kFailed, 1, ScriptedMission::kKeys},
};

class Mission1Scripts : public ::testing::TestWithParam<ScriptedMission> {};

}  // namespace

TEST_P(Mission1Scripts, EndAsExpected) { testsupport::expectScriptedOutcome(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Played, Mission1Scripts, ::testing::ValuesIn(kScripts), testsupport::scriptedMissionName);
