// A finger that is down while the scene changes belongs to the scene that went: whenever
// it lifts in the new scene it clicks nothing there, and a fresh press of it (even one
// that lifts and lands again within a frame) clicks as any other.
#include <gtest/gtest.h>

#include "game/demo/ShowcasePanel.h"
#include "tests/support/GameHarness.h"

using namespace platform;

namespace {

struct AcrossCase {
    const char* what;
    int framesBeforeLift;  // frames of the new scene with the old finger still resting
    bool pressAgain;       // lifted and pressed again within one frame, then lifted
    int explosions;        // clicks of the new scene's button
};

class FingerAcrossSceneChange : public ::testing::TestWithParam<AcrossCase> {};

const AcrossCase kAcrossCases[] = {
    {"lifted in the new scene's first frame", 0, false, 0},
    {"lifted after resting two frames", 2, false, 0},
    {"lifted and pressed again at once, in the first frame", 0, true, 1},
};

TEST_P(FingerAcrossSceneChange, OnlyAFreshPressClicksInTheNewScene) {
    const AcrossCase& c = GetParam();
    GameHarness h("Showcase");
    ASSERT_EQ(h.startStatus(), 0);
    h.frame();
    const Vec2 onButton{0.1f * 1280.f,
                        (1.f - 0.07f) * 720.f};  // the Explode button, from the bottom-left
    h.input().fingerDown(0, onButton);
    h.frame();
    h.app().scenes().loadScene("Showcase");
    h.frame();  // built anew at the end of this frame
    auto* panel = &h.component<ShowcasePanel>("Panel");
    h.frames(c.framesBeforeLift);
    h.input().fingerUp(0);
    if (c.pressAgain) {
        h.input().fingerDown(0, onButton);
        h.frame();
        h.input().fingerUp(0);
    }
    h.frames(2);
    EXPECT_EQ(panel->explosions, c.explosions) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, FingerAcrossSceneChange, ::testing::ValuesIn(kAcrossCases));

}  // namespace
