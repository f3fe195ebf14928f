// The objective line through the executable, by its pixels: across the top of the screen
// at the start of a mission, gone once its seconds are up.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/PixelProbe.h"
#include "tests/support/RunGame.h"

using namespace testsupport;

namespace {

// Pixels of the line's light text colour in the band it is drawn in.
int textPixels(const Shot& s) {
    int n = 0;
    for (int y = static_cast<int>(s.h * 0.73f); y < static_cast<int>(s.h * 0.81f); ++y)
        for (int x = static_cast<int>(s.w * 0.15f); x < static_cast<int>(s.w * 0.85f); ++x) {
            const auto c = s.at(x, y);
            if (c.x > 235 && c.y > 222 && c.z > 180 && c.z < 235) ++n;
        }
    return n;
}

Shot shotAt(const ScratchDir& dir, const std::string& seconds, const std::string& dt) {
    const std::string png = dir.file("shot" + seconds + ".png");
    const RunResult r = runGame({"--scene", "Mission2", "--assets", CORVANE_ASSET_DIR, "--data-dir",
                                 (dir.path() / "data").string(), "--seed", "1", "--fixed-dt", dt,
                                 "--seconds", seconds, "--window", "1280x720", "--screenshot", png},
                                dir.path(), true);
    EXPECT_EQ(r.status, 0) << r.err;
    return loadPng(png);
}

}  // namespace

TEST(MissionObjective, ShowsAtTheStartThenGoes) {
    ScratchDir dir("objective");
    const Shot start = shotAt(dir, "1", "0.0166667");
    const Shot later = shotAt(dir, "9", "0.1");
    ASSERT_FALSE(start.empty());
    ASSERT_FALSE(later.empty());
    EXPECT_GT(textPixels(start), 400) << "the line is on screen at the start";
    EXPECT_LT(textPixels(later), 40) << "and gone after its seconds";
}
