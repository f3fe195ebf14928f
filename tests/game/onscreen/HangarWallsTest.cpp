// The hangar of the main menu and the store, by its pixels: its walls hold still while the
// menu camera circles. A surface that shimmers is one whose pixels flip between two looks
// under the smallest move of the camera (two faces in one plane, each winning where the
// rounding of its depth happens to fall); a steady one changes only along its edges.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Renderer.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Offscreen.h"
#include "tests/support/PixelProbe.h"

using namespace platform;
using namespace testsupport;

// The menu camera circles the aircraft by 3° a frame; at every eighth of the circle it is
// turned once more by a hundredth of a degree (two millimetres at its 12 m, a thirtieth of
// a pixel on the walls) and the two pictures are compared. Only pixels on the edges of
// shapes may change: with the walls fighting their own outer faces over ten thousand did.
TEST(HangarWalls, HoldStillUnderTheSmallestTurnOfTheMenuCamera) {
    useOffscreenVideo();
    GameRun run("MainMenu", 1.f / 60.f);
    run.headless = false;
    run.width = 640;
    run.height = 360;
    run.options = [](AppOptions& o) { o.noGui = true; };  // the 3D view alone, as in the store
    GameHarness g(run);
    ASSERT_EQ(g.startStatus(), 0);
    g.frames(1);
    Renderer* renderer = g.world().service<Renderer>();
    ASSERT_NE(renderer, nullptr) << "no renderer: the window did not open";
    Object& menu = g.object("MainMenu");
    const Vec3 centre = g.object("Corvane").transform().position();
    int worst = 0, worstAt = 0;
    for (int eighth = 1; eighth <= 8; ++eighth) {
        g.frames(15);
        const Shot before = grab(*renderer);
        menu.transform().rotateAround(centre, Vec3(0, 1, 0), 0.01f);
        const int flipped = changedPixels(before, grab(*renderer), whole(before), 24);
        if (flipped > worst) {
            worst = flipped;
            worstAt = eighth * 45;
        }
    }
    EXPECT_LT(worst, 640 * 360 / 400)
        << "pixels that flipped at " << worstAt << "° round the circle";
}
