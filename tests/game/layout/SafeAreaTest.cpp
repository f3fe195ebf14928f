// A phone's notch and rounded corners, as the browser reports them: every button of the
// main menu and of a mission stays inside the safe area, each at its own edge of it.
#include <gtest/gtest.h>

#include <string>

#include "game/data/AppLevelData.h"
#include "platform/gui/GuiSystem.h"
#include "tests/support/GameHarness.h"

using namespace platform;

TEST(SafeArea, EveryButtonStaysOutOfTheNotchAndTheCorners) {
    // A 20:9 phone in landscape with its notch on the left: the safe area is
    // x 132..2340, y 0..1032; its 16:9 frame is 1834.7 x 1032.
    Screen notched{2400, 1080};
    notched.safeLeft = 132.f;
    notched.safeRight = 60.f;
    notched.safeBottom = 48.f;
    const float frameW = 1032.f * 16.f / 9.f;
    struct Case {
        const char* scene;
        const char* leftmost;  ///< the button at the safe area's left edge
        float leftGap;         ///< its gap to that edge, in frame widths
    };
    for (const Case c : {Case{"MainMenu", "MainMenu/facebook", 0.02f},
                         Case{"Mission1", "GamePlay/Forward_Off", 0.04f}}) {
        SCOPED_TRACE(c.scene);
        GameRun run(c.scene);
        run.width = notched.width;
        run.height = notched.height;
        run.beforeStart = [] {
            AppLevelData::GetInstance();
            AppLevelData::PlayerHelicopter = "Corvane";
        };
        GameHarness g(run);
        ASSERT_EQ(g.startStatus(), 0);
        g.world().screen() = notched;
        g.frames(90);  // the menu's buttons slide in for a second
        auto* gui = g.world().service<GuiSystem>();
        ASSERT_NE(gui, nullptr);
        int buttons = 0;
        bool sawLeftmost = false;
        for (const GuiContext::Piece& p : gui->context().pieces()) {
            if (p.kind != GuiContext::Piece::Kind::Button) continue;
            ++buttons;
            EXPECT_GE(p.rect.x, 132.f - 0.5f) << p.image;
            EXPECT_LE(p.rect.xMax(), 2340.f + 0.5f) << p.image;
            EXPECT_GE(p.rect.y, -0.5f) << p.image;
            EXPECT_LE(p.rect.yMax(), 1032.f + 0.5f) << p.image;
            if (p.image == c.leftmost) {
                sawLeftmost = true;
                EXPECT_NEAR(p.rect.x, 132.f + c.leftGap * frameW, 0.5f)
                    << "at its gap from the safe area's edge";
            }
        }
        EXPECT_GT(buttons, 3);
        EXPECT_TRUE(sawLeftmost) << c.leftmost;
    }
}
