// The showcase panel answers a click on its button and the E key alike: an explosion at
// the target and a count the dump shows.
#include <gtest/gtest.h>

#include "game/demo/ShowcasePanel.h"
#include "tests/support/GameHarness.h"

using namespace platform;

TEST(ShowcasePanel, AClickAndTheKeyEachSetOffOneExplosion) {
    GameHarness h("Showcase");
    ASSERT_EQ(h.startStatus(), 0);
    h.frame();
    auto* panel = &h.component<ShowcasePanel>("Panel");
    const Vec2 onButton{0.1f * 1280.f, (1.f - 0.07f) * 720.f};  // from the bottom-left
    h.input().fingerDown(0, onButton);
    h.frame();
    EXPECT_EQ(panel->explosions, 0);  // a button clicks on release
    h.input().fingerUp(0);
    h.frame();
    EXPECT_EQ(panel->explosions, 1);
    h.input().keyEvent(Key::E, true);
    h.frame();
    h.input().keyEvent(Key::E, false);
    h.frame();
    EXPECT_EQ(panel->explosions, 2);
    int clones = 0;
    for (Object* obj : h.world().objects()) clones += obj->name() == "Explosion(Clone)";
    EXPECT_EQ(clones, 2);
}

// A finger that pressed the button of one scene and is lifted in the next one clicks
// nothing there, even where the new scene has the same button: the press belonged to the
// scene that went.
TEST(ShowcasePanel, AFingerHeldAcrossASceneChangeClicksNothingInTheNewScene) {
    GameHarness h("Showcase");
    ASSERT_EQ(h.startStatus(), 0);
    h.frame();
    const Vec2 onButton{0.1f * 1280.f, (1.f - 0.07f) * 720.f};  // from the bottom-left
    h.input().fingerDown(0, onButton);
    h.frame();
    h.app().scenes().loadScene("Showcase");
    h.frame();  // the scene is built anew at the end of this frame
    auto* panel = &h.component<ShowcasePanel>("Panel");
    EXPECT_EQ(panel->explosions, 0);
    h.frames(2);  // the finger rests on the new scene's button
    h.input().fingerUp(0);
    h.frames(2);
    EXPECT_EQ(panel->explosions, 0) << "the release clicked the new scene's button";
    // The same finger pressed anew clicks as usual.
    h.input().fingerDown(0, onButton);
    h.frame();
    h.input().fingerUp(0);
    h.frame();
    EXPECT_EQ(panel->explosions, 1);
}
