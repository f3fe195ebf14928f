// The combat HUD in every mission state, and after the screen changes size: the bar is laid
// out again from the screen as it is now, and so is the crosshair.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WeaponRange.h"
#include "game/mission/GamePlayGUI.h"

using namespace platform;

namespace {

GameRun missionFlow() {
    GameRun run("MissionFlow");
    run.beforeStart = [] {
        AppLevelData::GetInstance();
        AppLevelData::PlayerHelicopter = "Corvane";
    };
    return run;
}

class HudInState : public ::testing::TestWithParam<GameStates> {};

TEST_P(HudInState, TheBarTheCountAndTheCrosshairStayUnderEveryDialog) {
    GameHarness h(missionFlow());
    ASSERT_EQ(h.startStatus(), 0);
    h.frames(3);
    const GameStates state = GetParam();
    if (state == PAUSED) {
        const float W = static_cast<float>(h.W());
        h.click({0.965f * W, 0.01f * h.H() + 0.0195f * W});  // the pause button
    } else if (state == FAILED) {
        h.world().findWithTag("Player")->getComponent<Helicopter_Weapon_Script>()->HealthValue =
            0.f;
        h.frames(2);
    } else {
        GamePlayGUI::gameState = state;
        h.frames(2);
    }
    ASSERT_EQ(GamePlayGUI::gameState, state);
    EXPECT_EQ(h.drawn("GamePlay/HealthBar").size(), 1u);
    EXPECT_EQ(h.drawn("TargetPoint").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(States, HudInState, ::testing::Values(PLAY, PAUSED, COMPLETED, FAILED));

TEST(HudAfterResize, TheBarAndTheCrosshairFollowTheScreen) {
    GameHarness h(weaponRange());
    h.frames(3);
    h.world().screen() = Screen{1600, 900};
    h.frames(2);
    const auto bar = h.drawn("GamePlay/HealthBar");
    ASSERT_EQ(bar.size(), 1u);
    // Laid out again at 1600 x 900: (0.77 W, 0.02 H), 0.96 of 0.18 W wide.
    EXPECT_NEAR(bar[0].x, 0.77f * 1600.f, 0.5f);
    EXPECT_NEAR(bar[0].y, 0.02f * 900.f, 0.5f);
    EXPECT_NEAR(bar[0].width, 0.96f * 0.18f * 1600.f, 0.5f);
    const auto cross = h.drawn("TargetPoint");
    ASSERT_EQ(cross.size(), 1u);
    EXPECT_NEAR(cross[0].width, 0.05f * 1600.f, 0.01f) << "5 % of the screen's width now";
    // Its vertical flip takes the height as it is now.
    const Vec3 aim = weapons(h).CrossHairPos;
    EXPECT_NEAR(cross[0].y + cross[0].height / 2.f, 900.f - aim.y, 0.5f);

    // Wider than 16:9 (2400 x 1080): the bar keeps the size it has in the 16:9 frame of
    // 1920 x 1080 and its gaps to the top and right edges, 0.02 H and 0.05 of 1920.
    h.world().screen() = Screen{2400, 1080};
    h.frames(2);
    const auto wide = h.drawn("GamePlay/HealthBar");
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_NEAR(wide[0].width, 0.96f * 0.18f * 1920.f, 0.5f);
    EXPECT_NEAR(wide[0].x, 2400.f - 0.05f * 1920.f - 0.18f * 1920.f, 0.5f);
    EXPECT_NEAR(wide[0].y, 0.02f * 1080.f, 0.5f);
    // The crosshair stays 5 % of the whole screen's width, not of the frame's.
    const auto wideCross = h.drawn("TargetPoint");
    ASSERT_EQ(wideCross.size(), 1u);
    EXPECT_NEAR(wideCross[0].width, 0.05f * 2400.f, 0.01f);

    // 4:3 (1024 x 768, a 1024 x 576 frame): the pause button (0.94 W, 0.01 H, 0.05 W,
    // 0.039 W) grows to a finger of 48 px keeping its shape and its right edge at 0.99 W,
    // and the bar moves left with it, so the two overlap no more than the 16:9 rectangles
    // do (the bar reaches 0.9428 W, the button starts at 0.94 W).
    h.world().screen() = Screen{1024, 768};
    h.frames(2);
    const auto small = h.drawn("GamePlay/HealthBar");
    ASSERT_EQ(small.size(), 1u);
    const float pauseX = 0.99f * 1024.f - 0.05f * 1024.f * 48.f / (0.039f * 1024.f);
    EXPECT_LE(small[0].x + small[0].width - pauseX,
              (0.77f + 0.96f * 0.18f - 0.94f) * 1024.f + 0.5f);
    EXPECT_NEAR(small[0].width, 0.96f * 0.18f * 1024.f, 0.5f);
}

}  // namespace
