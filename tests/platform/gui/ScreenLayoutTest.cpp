// The one layout rule: at 16:9 every rectangle comes back as written; elsewhere a piece
// keeps its size and its gap to the edge (or the middle) of the third it is anchored in,
// a touched piece is at least a finger big, and nothing leaves the safe area.
#include <gtest/gtest.h>

#include "platform/gui/ScreenLayout.h"

using namespace platform;

namespace {

void expectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

}  // namespace

TEST(ScreenLayout, AtSixteenByNineEveryRectangleComesBackAsWritten) {
    for (const Screen s : {Screen{1280, 720}, Screen{1920, 1080}, Screen{640, 360}}) {
        const ScreenLayout L(s);
        EXPECT_EQ(L.W(), static_cast<float>(s.width));
        EXPECT_EQ(L.H(), static_cast<float>(s.height));
        const float W = L.W(), H = L.H();
        const Rect pieces[] = {{0.75f * W, 0.6f * H, 0.2f * W, 0.2f * W},
                               {0.04f * W, H - 0.14f * W, 0.13f * W, 0.13f * W},
                               {0.94f * W, 0.01f * H, 0.05f * W, 0.039f * W},
                               {0.5f * W - 0.35f * W, 0.5f * H - 0.175f * W, 0.7f * W, 0.35f * W}};
        for (const Rect& r : pieces) {
            EXPECT_EQ(L.place(r), r);
            EXPECT_EQ(L.button(r), r);
            EXPECT_EQ(L.finger(r), r);
        }
        // Even one under a finger: the 16:9 screens are drawn as they are written.
        const Rect small{0.3f * W, 0.3f * H, 0.035f * W, 0.035f * W};
        EXPECT_EQ(L.button(small), small);
    }
}

TEST(ScreenLayout, EachThirdKeepsItsGapToItsOwnEdge) {
    struct Case {
        const char* name;
        Screen screen;
        Rect frame;   // the largest 16:9 inside the safe area
        Vec2 start;   // the move of a piece in the first third (left / top)
        Vec2 centre;  // in the middle third
        Vec2 end;     // in the last third (right / bottom)
    };
    Screen notched{2400, 1080};
    notched.safeLeft = 120.f;
    notched.safeRight = 60.f;
    notched.safeBottom = 40.f;
    const Case cases[] = {
        {"20:9", {2400, 1080}, {240, 0, 1920, 1080}, {0, 0}, {240, 0}, {480, 0}},
        {"21:9", {2560, 1080}, {320, 0, 1920, 1080}, {0, 0}, {320, 0}, {640, 0}},
        {"4:3", {1024, 768}, {0, 96, 1024, 576}, {0, 0}, {0, 96}, {0, 192}},
        {"portrait", {1080, 2400}, {0, 896.25f, 1080, 607.5f}, {0, 0}, {0, 896.25f}, {0, 1792.5f}},
        // Safe area 120..2340 x 0..1040: frame 1848.9 x 1040 centred in it.
        {"notched",
         notched,
         {120 + 0.5f * (2220 - 1848.889f), 0, 1848.889f, 1040},
         {120, 0},
         {120 + 0.5f * (2220 - 1848.889f), 0},
         {120 + 2220 - 1848.889f, 1040 - 1040}},
    };
    for (const Case& c : cases) {
        const ScreenLayout L(c.screen);
        expectRect(L.frame(), c.frame, c.name);
        const float W = L.W(), H = L.H(), side = 0.05f * H;
        // A small piece in each of the nine cells, by the cell's middle.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const Rect r{(i + 0.5f) * W / 3.f, (j + 0.5f) * H / 3.f, side, side};
                const Vec2 across[] = {c.start, c.centre, c.end};
                const Rect want = r.translated({across[i].x, across[j].y});
                expectRect(L.place({r.x - 0.5f * side, r.y - 0.5f * side, side, side}),
                           want.translated({-0.5f * side, -0.5f * side}), c.name);
            }
    }
}

TEST(ScreenLayout, AButtonGrowsToAFingerFromItsAnchoredEdgeAndStaysInside) {
    // 4:3: the frame is 1024 x 576 from y = 96; the pause button's 0.039 W = 39.9 px grows
    // to 48 px, its right and top edges staying where they are.
    const ScreenLayout L(Screen{1024, 768});
    const float W = L.W(), H = L.H();
    const Rect pause{0.94f * W, 0.01f * H, 0.05f * W, 0.039f * W};
    const Rect b = L.button(pause);
    EXPECT_NEAR(b.height, 48.f, 0.01f);
    EXPECT_NEAR(b.width, 48.f * 0.05f / 0.039f, 0.01f) << "the shape is kept";
    EXPECT_NEAR(b.xMax(), pause.xMax(), 0.01f);
    EXPECT_NEAR(b.y, pause.y, 0.01f);
    // A bottom-left one keeps its left and bottom edges.
    const Rect small{10, H - 30, 20, 20};
    const Rect s = L.button(small);
    EXPECT_NEAR(s.x, 10.f, 0.01f);
    EXPECT_NEAR(s.yMax(), 768.f - 10.f, 0.01f);
    EXPECT_NEAR(s.width, 48.f, 0.01f);
    // Inside a placed panel: about its middle.
    const Rect inPanel{300, 300, 40, 20};
    const Rect f = L.finger(inPanel);
    EXPECT_NEAR(f.height, 48.f, 0.01f);
    EXPECT_NEAR(f.center().x, 320.f, 0.01f);
    EXPECT_NEAR(f.center().y, 310.f, 0.01f);
    // One that growing would push off the screen is moved back onto it.
    const Rect corner{W - 20, 2, 20, 20};
    const Rect k = L.button(corner, ScreenLayout::Anchor::Start, ScreenLayout::Anchor::Start);
    EXPECT_LE(k.xMax(), 1024.f);
    EXPECT_GE(k.y, 0.f);
    EXPECT_NEAR(k.width, 48.f, 0.01f);
}

TEST(ScreenLayout, AFingerIsNineMillimetresWhereTheDensityIsKnownElseFortyEightCssPixels) {
    struct Case {
        float pixelsPerMm, cssPixel, finger;
    };
    const Case cases[] = {{0, 0, 48}, {0, 2.625f, 126}, {16, 2.625f, 144}, {4, 0, 36}};
    for (const Case& c : cases) {
        Screen s{1280, 720};
        s.pixelsPerMm = c.pixelsPerMm;
        s.cssPixel = c.cssPixel;
        EXPECT_FLOAT_EQ(ScreenLayout(s).minTouch(), c.finger) << c.pixelsPerMm << " " << c.cssPixel;
    }
}
