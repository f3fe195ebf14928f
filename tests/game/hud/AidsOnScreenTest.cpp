// The aids by their pixels, in an offscreen window through the App's wiring: the red of a
// hit and of the missile warning at the edges of the screen, and the jolt of the picture.
#include <gtest/gtest.h>

#include "AidsRange.h"
#include "platform/render/Renderer.h"
#include "tests/support/Offscreen.h"
#include "tests/support/PixelProbe.h"

using namespace platform;
using namespace testsupport;

namespace {

GameRun windowedRange() {
    useOffscreenVideo();
    GameRun run = aidsRange();
    run.headless = false;
    run.width = 640;
    run.height = 360;
    return run;
}

Renderer& renderer(GameHarness& h) {
    Renderer* r = h.world().service<Renderer>();
    EXPECT_NE(r, nullptr) << "no renderer: the window did not open";
    return *r;
}

/// One frame, then the picture as the player sees it: the 3D view and the interface.
Shot frameWithGui(GameHarness& h) {
    h.frames(1);
    return grabWithGui(renderer(h), h.world().service<GuiSystem>()->drawList());
}

/// How much redder than green a region is, on average (0-255).
float redness(const Shot& s, Region r) {
    const Vec3 c = meanColour(s, r);
    return c.x - c.y;
}

// A strip along the left edge and one along the right, halfway up, clear of the buttons
// and the arrows' corners.
float edgeRedness(const Shot& s) {
    return 0.5f * (redness(s, {0, s.h / 3, 12, 2 * s.h / 3}) +
                   redness(s, {s.w - 12, s.h / 3, s.w, 2 * s.h / 3}));
}

float middleRedness(const Shot& s) {
    return redness(s, {s.w / 2 - 20, s.h / 2 - 20, s.w / 2 + 20, s.h / 2 + 20});
}

}  // namespace

TEST(AidsOnScreen, AHitFlashesTheEdgesRedAndJoltsThePicture) {
    GameHarness h(windowedRange());
    ASSERT_EQ(h.startStatus(), 0);
    // Only the flash: the missile warning's red would be in the picture too.
    aid<MissileWarning>(h).setEnabled(false);
    HitFeedback& hit = aid<HitFeedback>(h);
    hit.flashSeconds = 1e6f;  // holds still for the pictures
    h.frames(3);
    ASSERT_NE(h.world().service<Renderer>(), nullptr);
    hit.flash = 0.f;
    const Shot off = frameWithGui(h);
    hit.flash = 1.f;
    const Shot on = frameWithGui(h);
    EXPECT_GT(edgeRedness(on), edgeRedness(off) + 40.f) << "red at the edges";
    EXPECT_LT(middleRedness(on), middleRedness(off) + 40.f) << "the view ahead stays clear";

    // The jolt moves the picture, and only the picture.
    ViewJolt& jolt = *h.object("main_Camera").getComponent<ViewJolt>();
    Transform& cam = h.object("main_Camera").transform();
    const Vec3 before = cam.position();
    const int moved = featurePixels(renderer(h), whole(off), [&](bool on) {
        jolt.offset = on ? Vec3(0.25f, 0.1f, 0.f) : Vec3(0.f);
    });
    EXPECT_GT(moved, 500) << "of " << off.w * off.h;
    EXPECT_EQ(cam.position(), before) << "put back after drawing";
}

TEST(AidsOnScreen, TheMissileWarningPulsesRedAtTheEdges) {
    GameHarness h(windowedRange());
    ASSERT_EQ(h.startStatus(), 0);
    MissileWarning& warn = aid<MissileWarning>(h);
    h.frames(20);
    ASSERT_TRUE(warn.active) << "the missile homes";
    ASSERT_NE(h.world().service<Renderer>(), nullptr);
    // At the height of a pulse, then with the warning switched off.
    warn.pulsePeriod = 1e6f;
    const Shot on = frameWithGui(h);
    warn.setEnabled(false);
    warn.active = false;
    const Shot off = frameWithGui(h);
    EXPECT_GT(edgeRedness(on), edgeRedness(off) + 60.f);
    EXPECT_LT(middleRedness(on), middleRedness(off) + 20.f);
}
