// The combat HUD as the paint pass draws it over WeaponRange: the health bar's segments,
// the target count, the crosshair and the lock marker of the rank-2 aircraft.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WeaponRange.h"
#include "platform/gui/GuiSystem.h"

using namespace platform;

namespace {

// Returns the rectangles of all quads in the current draw list that use the texture at path, in
// drawing order. The list holds what the last paint left, so run a frame after changing a field
// and before calling this. A texture that is not found gives an empty result instead of matching
// quads that have no texture.
std::vector<Rect> drawn(GameHarness& h, const std::string& path) {
    std::vector<Rect> out;
    TextureHandle t = h.app().resources().texture(path);
    for (const auto& q : h.world().service<GuiSystem>()->drawList().quads)
        if (t && q.texture == t) out.push_back(Rect(q.rect));
    return out;
}

/// The HUD with the crosshair routine stopped, so a test sets the lock fields itself.
Helicopter_Weapon_Script& frozenLock(GameHarness& h) {
    // The first frames let the routine run normally, so CrossHairPos holds a real aim point before
    // it is frozen.
    h.frames(2);
    Helicopter_Weapon_Script& w = weapons(h);
    // With the timer back at 0 and a delay of 1e9, the routine does not come due again during a
    // test. The frame that follows paints the HUD in this frozen state.
    w.CrossHairTimerDelay = 1e9f;
    w.CrossHairTimer = 0.f;
    h.frames(1);
    return w;
}

}  // namespace

TEST(CombatHud, TheHealthBarShowsOneSegmentPerTenthOfHealthBegun) {
    struct Case {
        float health;
        size_t segments;
    };
    // The count is the health divided by ten, rounded up and never below zero: 91 gives 10, 90
    // gives exactly 9, 5 still gives 1, and -3 gives 0.
    const Case cases[] = {{100.f, 10}, {91.f, 10}, {90.f, 9}, {5.f, 1}, {0.f, 0}, {-3.f, 0}};
    GameHarness h(weaponRange());
    h.frames(2);
    Helicopter_Weapon_Script& w = weapons(h);
    const float W = static_cast<float>(h.W()), H = static_cast<float>(h.H());
    for (const Case& c : cases) {
        w.HealthValue = c.health;
        h.frames(1);
        EXPECT_EQ(drawn(h, "GamePlay/HealthDot").size(), c.segments) << "health " << c.health;
        ASSERT_EQ(drawn(h, "GamePlay/HealthBar").size(), 1u) << "the frame is always there";
    }
    // The segments run left to right from the bar's corner, edge to edge.
    w.HealthValue = 100.f;
    h.frames(1);
    const auto dots = drawn(h, "GamePlay/HealthDot");
    ASSERT_EQ(dots.size(), 10u);
    // Both sizes of the bar come from the screen's width, so it keeps its shape; only its gap to
    // the top edge depends on the height.
    const float gw = 0.18f * W, gh = 0.011f * W;
    for (size_t k = 0; k < dots.size(); ++k) {
        // Each segment starts 0.09 of the bar's width after the last, which is also its own width,
        // so no gap is left. The tenth starts at 0.03 + 0.81 = 0.84 and ends at 0.93 of the bar.
        EXPECT_NEAR(dots[k].x, 0.77f * W + (0.03f + 0.09f * k) * gw, 0.01f) << k;
        EXPECT_NEAR(dots[k].y, 0.02f * H + 0.17f * gh, 0.01f) << k;
        EXPECT_NEAR(dots[k].width, 0.09f * gw, 0.01f) << k;
    }
}

TEST(CombatHud, TheTargetCountReadsDestroyedOfTotal) {
    GameHarness h(weaponRange());
    h.frames(2);
    Helicopter_Weapon_Script& w = weapons(h);
    struct Case {
        int total;
        int remaining;
        const char* text;
    };
    const Case cases[] = {
        {7, 7, "Targets (0-7)"}, {7, 0, "Targets (7-7)"}, {10, 7, "Targets (3-10)"}};
    // Has to come before the loop, which replaces both the total and the list.
    ASSERT_EQ(w.TargetCountText(), "Targets (0-3)") << "WeaponRange starts with three targets";
    for (const Case& c : cases) {
        w.No_of_Targets = c.total;
        // Only the length of the list matters here, so empty references will do: a total of 10
        // with 7 left reads as 3 destroyed. No frame runs between setting the list and reading the
        // text.
        w.TargetObjects.assign(c.remaining, Ref<Object>());
        EXPECT_EQ(w.TargetCountText(), c.text);
    }
    // And the text is drawn: a label under the bar in the style's font size of min(W, H) / 40.
    w.TargetObjects.clear();
    h.frames(1);
    // 720 is the shorter side of the harness's screen, which gives a font size of 18.
    EXPECT_EQ(w.TextGUISTyle.fontSize, 720 / 40);
}

TEST(CombatHud, TheCrosshairIsCentredOnTheAimPointAtFivePercentOfTheWidth) {
    GameHarness h(weaponRange());
    Helicopter_Weapon_Script& w = frozenLock(h);
    const auto q = drawn(h, "TargetPoint");
    ASSERT_EQ(q.size(), 1u);
    const float side = 0.05f * h.W();
    EXPECT_NEAR(q[0].width, side, 0.01f);
    EXPECT_NEAR(q[0].x + side / 2.f, w.CrossHairPos.x, 0.5f);
    // CrossHairPos.y counts up from the bottom of the screen while quads count down from the top,
    // hence the subtraction from the height.
    EXPECT_NEAR(q[0].y + side / 2.f, h.H() - w.CrossHairPos.y, 0.5f);
}

TEST(CombatHud, TheLockMarkerShrinksWithTheDistanceAndShowsForRankTwoOnly) {
    struct Case {
        const char* what;
        int rank;
        bool visible;
        float distance;
        float side;  // fraction of the screen width; 0: not drawn
    };
    // The side falls linearly from 0.05 of the width at distance 0 to nothing at 4000: at 2000 it
    // is 0.05 * (1 - 2000 / 4000) = 0.025.
    const Case cases[] = {
        {"under the crosshair", 2, true, 0.f, 0.05f},   {"halfway", 2, true, 2000.f, 0.025f},
        {"at the limit: size 0", 2, true, 4000.f, 0.f}, {"beyond the limit", 2, true, 4001.f, 0.f},
        {"hidden by terrain", 2, false, 0.f, 0.f},      {"rank 1", 1, true, 0.f, 0.f},
    };
    GameHarness h(weaponRange());
    Helicopter_Weapon_Script& w = frozenLock(h);
    const float W = static_cast<float>(h.W()), H = static_cast<float>(h.H());
    // Stays as set through all cases because the routine is frozen, so the marker's centre must
    // not move while its size changes.
    w.MissileCrossHairPos = Vec3(400.f, 300.f, 50.f);
    for (const Case& c : cases) {
        w.HelicopterRank = c.rank;
        w.TargetVisible = c.visible;
        w.targetDistance = c.distance;
        h.frames(1);
        const auto q = drawn(h, "TargetLockedPoint");
        // A marker of size 0 is expected to leave no quad at all, not one of zero width, so there
        // is nothing to measure in these cases.
        if (c.side == 0.f) {
            EXPECT_TRUE(q.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(q.size(), 1u) << c.what;
        EXPECT_NEAR(q[0].width, c.side * W, 0.01f) << c.what;
        EXPECT_NEAR(q[0].height, c.side * W, 0.01f) << c.what;
        EXPECT_NEAR(q[0].x + q[0].width / 2.f, 400.f, 0.01f) << c.what;
        EXPECT_NEAR(q[0].y + q[0].height / 2.f, H - 300.f, 0.01f) << c.what;
    }
}
