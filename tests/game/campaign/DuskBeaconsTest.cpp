// The dusk raid's beacons as the player sees them from the start: the lamp of the mast ahead
// of the pad lights the ground around it red at the top of its pulse and leaves it dark at
// the bottom, while ground far from any lamp keeps its dusk colour. Through the executable.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/PixelProbe.h"
#include "tests/support/RunGame.h"

using namespace testsupport;

namespace {

// The pulse is sin(5 t) x 5 of game time: near 0 at t = 1.25 s (frame 75), at its top at
// t = pi / 2 s (frame 94).
Shot frameOfMission6(const ScratchDir& dir, int frames) {
    const std::string png = dir.file("f" + std::to_string(frames) + ".png");
    const RunResult r = runGame(
        {"--scene", "Mission6", "--assets", CORVANE_ASSET_DIR, "--data-dir",
         (dir.path() / "data").string(), "--seed", "3", "--fixed-dt", "0.0166667", "--frames",
         std::to_string(frames), "--window", "640x360", "--no-gui", "--screenshot", png},
        dir.path(), true);
    EXPECT_EQ(r.status, 0) << r.err;
    return loadPng(png);
}

}  // namespace

TEST(DuskBeacons, TheLampAheadOfThePadPulsesRedOnTheGround) {
    ScratchDir dir("beacons");
    const Shot dark = frameOfMission6(dir, 75), lit = frameOfMission6(dir, 94);
    ASSERT_FALSE(dark.empty());
    ASSERT_FALSE(lit.empty());
    // The mast stands right of the helicopter, a third of the way up the screen.
    const Region pool{370, 85, 450, 130};
    const Region farGround{50, 110, 150, 160};
    const platform::Vec3 a = meanColour(dark, pool), b = meanColour(lit, pool);
    EXPECT_GT(b.x - a.x, 80.f) << "the ground under the lamp turns red at the top of the pulse";
    EXPECT_GT(b.x - a.x, 1.5f * (b.z - a.z)) << "red, not white";
    const platform::Vec3 c = meanColour(dark, farGround), d = meanColour(lit, farGround);
    EXPECT_NEAR(d.x, c.x, 6.f) << "far from the lamps the dusk stays as it is";
}
