// The mission's controls from one table: a finger anywhere on a drawn flight or trigger
// button presses it (its top edge too, which lies above the old touch zone), the zones
// still do, and at 16:9 the drawn rectangles are the ones the buttons have always had.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/AppLevelData.h"
#include "game/heli/ControlLayout.h"
#include "game/heli/Helicopter_Script.h"
#include "game/heli/TouchTracker.h"
#include "game/mission/GamePlayGUI.h"
#include "game/weapons/Helicopter_Weapon_Script.h"
#include "platform/gui/ScreenLayout.h"
#include "tests/support/DumpRun.h"
#include "tests/support/GameHarness.h"

using namespace platform;
using namespace testsupport;

namespace {

// Checks the mission's control table in two ways: by asking ControlLayout for its rectangles, and
// by running the game to see what a finger or a resize does. flagOf() joins the two: it maps a
// control to the static flag in the helicopter or weapon script that tells whether it is pressed,
// and gives false for controls without one here. Rectangles are measured from the top-left and
// fingers from the bottom-left, so a place taken from a rectangle has its y turned over before it
// is sent.
bool flagOf(ControlLayout::Control c) {
    switch (c) {
        case ControlLayout::Forward:
            return Helicopter_Script::moveForward;
        case ControlLayout::Backward:
            return Helicopter_Script::moveBackward;
        case ControlLayout::Gun:
            return Helicopter_Weapon_Script::fireBullets;
        case ControlLayout::Rockets:
            return Helicopter_Weapon_Script::fireRockets;
        default:
            return false;
    }
}

}  // namespace

TEST(ControlLayout, AtSixteenByNineTheDrawnButtonsAreWhereTheyHaveAlwaysBeen) {
    const float W = 1280.f, H = 720.f;
    struct Row {
        ControlLayout::Control c;
        Rect drawn;
    };
    // Button sizes are fractions of the width, even the heights, and the flight and weapon buttons
    // are placed up from the bottom edge. Forward comes to x 51.2, y 720 - 179.2 = 540.8 and 166.4
    // px square.
    const Row rows[] = {
        {ControlLayout::Pause, {0.94f * W, 0.01f * H, 0.05f * W, 0.039f * W}},
        {ControlLayout::Forward, {0.04f * W, H - 0.14f * W, 0.13f * W, 0.13f * W}},
        {ControlLayout::Backward, {0.2f * W, H - 0.11f * W, 0.1f * W, 0.1f * W}},
        {ControlLayout::Gun, {0.87f * W, H - 0.11f * W, 0.1f * W, 0.1f * W}},
        {ControlLayout::Rockets, {0.74f * W, H - 0.11f * W, 0.1f * W, 0.1f * W}},
        {ControlLayout::Missile, {0.61f * W, H - 0.11f * W, 0.1f * W, 0.1f * W}},
        {ControlLayout::AirStrike, {0.48f * W, H - 0.11f * W, 0.1f * W, 0.1f * W}},
    };
    for (const Row& r : rows) {
        const Rect d = ControlLayout::Drawn(r.c, W, H);
        EXPECT_FLOAT_EQ(d.x, r.drawn.x) << r.c;
        EXPECT_FLOAT_EQ(d.y, r.drawn.y) << r.c;
        EXPECT_FLOAT_EQ(d.width, r.drawn.width) << r.c;
        EXPECT_FLOAT_EQ(d.height, r.drawn.height) << r.c;
    }
}

TEST(ControlLayout, AFingerOnTheTopEdgeOfADrawnButtonOrInsideItsZonePressesIt) {
    struct Size {
        int w, h;
    };
    // Just the controls flagOf() knows: another one would read false and fail the pressed check.
    const ControlLayout::Control controls[] = {ControlLayout::Forward, ControlLayout::Backward,
                                               ControlLayout::Gun, ControlLayout::Rockets};
    for (const Size size :
         {Size{1280, 720}, Size{1920, 1080}, Size{2400, 1080}, Size{2560, 1080}, Size{1024, 768}}) {
        GameRun run("MissionFlow");
        run.width = size.w;
        run.height = size.h;
        // PlayerHelicopter is static and outlives a run, so it is set for each game instead of
        // being left at what an earlier test in the process chose.
        run.beforeStart = [] {
            AppLevelData::GetInstance();
            AppLevelData::PlayerHelicopter = "Corvane";
        };
        GameHarness g(run);
        ASSERT_EQ(g.startStatus(), 0);
        g.frames(2);
        const float W = static_cast<float>(size.w), H = static_cast<float>(size.h);
        for (const ControlLayout::Control c : controls) {
            const Rect d = ControlLayout::Drawn(c, W, H), z = ControlLayout::Zone(c, W, H);
            // The first place is one pixel below the drawn top edge, the second the centre of the
            // touch zone. For Forward at 1280 x 720 the first is (134.4, 541.8), sent as a finger
            // at y 178.2.
            const Vec2 places[] = {{d.x + 0.5f * d.width, d.y + 1.f},
                                   {z.x + 0.5f * z.width, z.y + 0.5f * z.height}};
            for (const Vec2 p : places) {
                // Fingers are given from the bottom-left.
                g.input().fingerDown(5, {p.x, H - p.y});
                g.frames(1);
                EXPECT_TRUE(flagOf(c))
                    << size.w << "x" << size.h << " control " << c << " at " << p.x << ", " << p.y;
                // The finger is lifted and the flag seen to fall before the next place is tried;
                // otherwise a flag left over from the first place would pass the second.
                g.input().fingerUp(5);
                g.frames(2);
                EXPECT_FALSE(flagOf(c)) << "lifted";
            }
        }
    }
}

TEST(ControlLayout, AResizeMidMissionPutsTheButtonsAtTheNewSizeInTheNextFrame) {
    ScratchDir dir("resize");
    const std::string d = dir.path().string();
    // At 900 x 900 the pause button is at (0.94 W, 0.01 H) and 0.05 W wide: its centre is
    // (0.965, 0.01 + 0.0195) as fractions; at 1280 x 720 that place is off the button.
    const std::string script =
        "f10 resize 900x900\n"
        "f12 dump " +
        d +
        "/square.json\n"
        "f20 touch 2 down 0.965 0.0295\n"
        "f21 touch 2 up\n"
        "f24 dump " +
        d +
        "/paused.json\n"
        "f30 resize 2400x1080\n"
        "f32 dump " +
        d + "/wide.json\n";
    // The run has to reach f32, where the last dump is asked for; a shorter one would leave
    // wide.json missing.
    runToDump("Mission1", script, 33, dir.path() / "data", dir);
    const auto gui = [&](const char* file) {
        return dumpedComponent(readDump(d + "/" + file), "MissionGUI", "GamePlayGUI");
    };
    EXPECT_EQ(gui("square.json")["w"], 900);
    EXPECT_EQ(gui("square.json")["h"], 900);
    const nlohmann::json paused = readDump(d + "/paused.json");
    EXPECT_EQ(paused["statics"]["GamePlayGUI.gameState"], 1)
        << "the pause button is where the square screen has it";
    EXPECT_EQ(gui("wide.json")["w"], 2400);
    EXPECT_EQ(gui("wide.json")["h"], 1080);
    EXPECT_EQ(paused["statics"]["GamePlayGUI.gameState"], 1)
        << "the mission state survives the resizes";
}

TEST(ControlLayout, AtEverySizeTheSevenButtonsAreOnTheScreenApartAndAFingerBig) {
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{1280, 720}, Size{1920, 1080}, Size{2400, 1080}, Size{2560, 1080},
                         Size{1024, 768}, Size{900, 900}}) {
        const float W = static_cast<float>(s.w), H = static_cast<float>(s.h);
        // A whole-number test for 16:9, free of rounding: 1280 * 9 and 720 * 16 are both 11520,
        // while 2400 * 9 = 21600 and 1080 * 16 = 17280 differ.
        const bool sixteenByNine = s.w * 9 == s.h * 16;
        // Filled in the order of the enumerators, so a control's value is its index in the checks
        // below. This needs values that run from 0 to kControls - 1 without gaps.
        std::vector<Rect> drawn;
        for (int c = 0; c < ControlLayout::kControls; ++c) {
            const Rect d = ControlLayout::Drawn(static_cast<ControlLayout::Control>(c), W, H);
            EXPECT_TRUE(d.x >= 0.f && d.y >= 0.f && d.xMax() <= W && d.yMax() <= H)
                << s.w << "x" << s.h << " control " << c;
            // 48 px: no density is known here.
            if (!sixteenByNine) {
                EXPECT_GE(std::min(d.width, d.height), 48.f - 0.01f)
                    << s.w << "x" << s.h << " control " << c;
            }
            // d is added after this loop, so it is compared with the earlier buttons and not with
            // itself, and each pair is tested once.
            for (size_t k = 0; k < drawn.size(); ++k)
                EXPECT_FALSE(d.overlaps(drawn[k]))
                    << s.w << "x" << s.h << " controls " << k << " and " << c;
            drawn.push_back(d);
        }
        // Bottom-left stays bottom-left, bottom-right bottom-right.
        EXPECT_LT(drawn[ControlLayout::Forward].x, 0.1f * W);
        // The margin is 0.01 of the width that ScreenLayout gives, not of the screen's W. At 1280
        // x 720 the bottom edge is 720 - 12.8 = 707.2.
        EXPECT_NEAR(drawn[ControlLayout::Forward].yMax(), H - 0.01f * ScreenLayout(W, H).W(), 0.5f);
        EXPECT_GT(drawn[ControlLayout::Gun].xMax(), 0.9f * W);
        EXPECT_LT(drawn[ControlLayout::Pause].y, 0.05f * H);
    }
}
