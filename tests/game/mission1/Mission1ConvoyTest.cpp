// Mission 1 with nobody at the controls: the convoy vehicle drives its road to the north
// camp (about a minute) and its arrival alone fails the mission: the failed dialog is drawn
// in the same frame's GUI pass with the helicopter unhurt, time stands still, and the
// dialog stays.
#include <gtest/gtest.h>

#include "game/mission/GamePlayGUI.h"
#include "game/weapons/Helicopter_Weapon_Script.h"
#include "platform/gui/GuiSystem.h"
#include "tests/support/GameHarness.h"

using namespace platform;

namespace {

bool drawn(GameHarness& h, const std::string& path) {
    TextureHandle t = h.app().resources().texture(path);
    for (const auto& q : h.world().service<GuiSystem>()->drawList().quads)
        if (t && q.texture == t) return true;
    return false;
}

}  // namespace

TEST(Mission1Convoy, ArrivingAtTheNorthCampFailsTheMissionWithTheHelicopterUnhurt) {
    GameHarness h("Mission1");
    int frames = 0;
    while (GamePlayGUI::gameState == PLAY && frames < 80 * 60) {
        EXPECT_FALSE(drawn(h, "GamePlay/Failed_title")) << "frame " << frames;
        h.frame();
        ++frames;
    }
    ASSERT_EQ(GamePlayGUI::gameState, FAILED) << "the convoy never arrived";
    // Its road: 530 + 480 + 320 + 272 m at 25.5 m/s, about 63 s.
    EXPECT_NEAR(frames / 60.0, 63.0, 2.0);
    const Vec3 last = h.object("ConvoyRoute4").transform().position();
    EXPECT_LT(glm::distance(h.object("ConvoyTank1").transform().position(), last), 3.f)
        << "at its last waypoint";
    EXPECT_GT(h.component<Helicopter_Weapon_Script>("Corvane").HealthValue, 0.f);
    EXPECT_TRUE(drawn(h, "GamePlay/Failed_title"))
        << "the dialog from the GUI pass of the same frame";
    EXPECT_FLOAT_EQ(h.world().time().timeScale, 0.f);
    h.frames(60);
    EXPECT_EQ(GamePlayGUI::gameState, FAILED);
    EXPECT_TRUE(drawn(h, "GamePlay/Failed_title")) << "it stays";
}
