// The showcase panel answers a click on its button and the E key alike: an explosion at
// the target and a count the dump shows.
#include <gtest/gtest.h>

#include "game/scene/ShowcasePanel.h"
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
