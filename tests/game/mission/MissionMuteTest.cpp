// The mission GUI's own audio source (the mission's music) is heard only in play: the
// paused, accomplished and failed dialogs each mute it, and resuming unmutes it.
#include <gtest/gtest.h>

#include "game/data/AppLevelData.h"
#include "game/mission/GamePlayGUI.h"
#include "game/weapons/Helicopter_Weapon_Script.h"
#include "platform/audio/AudioSource.h"
#include "tests/support/GameHarness.h"

using namespace platform;

namespace {

// The aircraft is set in the beforeStart hook, after the GetInstance call, so each test gets the
// same helicopter whatever an earlier one left in the static.
GameRun missionRun() {
    GameRun r("MissionFlow");
    r.beforeStart = [] {
        AppLevelData::GetInstance();
        AppLevelData::PlayerHelicopter = "Corvane";
    };
    return r;
}

struct MuteCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture and must reach
    // everything through the harness.
    void (*reach)(GameHarness&);  // brings the mission into the state
    GameStates state;
    bool muted;
};

class MissionMute : public ::testing::TestWithParam<MuteCase> {};

// The height is a fraction of the width, not of H: on a 1000 pixel wide screen the button is 50 by
// 39 whatever the aspect.
Rect pauseButton(GameHarness& h) {
    const float W = static_cast<float>(h.W()), H = static_cast<float>(h.H());
    return {0.94f * W, 0.01f * H, 0.05f * W, 0.039f * W};
}

const MuteCase kMuteCases[] = {
    {"in play", [](GameHarness&) {}, PLAY, false},
    {"paused by the pause button", [](GameHarness& h) { h.click(pauseButton(h).center()); }, PAUSED,
     true},
    {"accomplished", [](GameHarness&) { GamePlayGUI::gameState = COMPLETED; }, COMPLETED, true},
    {"failed: no health left",
     [](GameHarness& h) {
         // Only the health changes here; the state turns to FAILED in the frames the test runs
         // after reach.
         h.world().findWithTag("Player")->getComponent<Helicopter_Weapon_Script>()->HealthValue =
             0.f;
     },
     FAILED, true},
};

TEST_P(MissionMute, TheMissionSourceIsMutedInEveryDialog) {
    const MuteCase& c = GetParam();
    GameHarness h(missionRun());
    ASSERT_EQ(h.startStatus(), 0);
    h.frames(3);
    auto& source = h.component<AudioSource>("MissionGUI");
    // Without this check a source muted from the start would pass the three dialog cases.
    ASSERT_FALSE(source.mute);
    c.reach(h);
    h.frames(2);
    ASSERT_EQ(GamePlayGUI::gameState, c.state) << c.what;
    EXPECT_EQ(source.mute, c.muted) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, MissionMute, ::testing::ValuesIn(kMuteCases));

TEST(MissionMute, ResumeUnmutesTheMissionSource) {
    GameHarness h(missionRun());
    ASSERT_EQ(h.startStatus(), 0);
    h.frames(3);
    h.click(pauseButton(h).center());
    auto& source = h.component<AudioSource>("MissionGUI");
    ASSERT_TRUE(source.mute);
    GamePlayGUI& gui = h.component<GamePlayGUI>("MissionGUI");
    const Rect& b = gui.DialogBoxRect;
    // Centre of a button 0.2 by 0.1 box widths in size: in a 1000 by 600 box the click lands at
    // (230, 350) from its corner.
    h.click({b.x + 0.13f * b.width + 0.1f * b.width,
             b.y + 0.5f * b.height + 0.05f * b.width});  // resume
    ASSERT_EQ(GamePlayGUI::gameState, PLAY);
    EXPECT_FALSE(source.mute);
}

}  // namespace
