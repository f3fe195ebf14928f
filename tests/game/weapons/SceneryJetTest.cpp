// The scenery jet and the aircraft display: the jet flies to "F16Pos1" at 450.5 m/s and
// vanishes there; a display object named after an aircraft shows only while it is selected.
#include <gtest/gtest.h>

#include "WeaponRange.h"
#include "game/weapons/F16_AI.h"
#include "game/weapons/F16_Store_Script.h"

using namespace platform;

TEST(SceneryJet, FliesToTheFirstPointAndVanishesThere) {
    GameHarness h(weaponRange());
    h.world().createObject("F16Pos1").transform().setPosition({900.f, 150.f, 0.f});
    h.world().createObject("F16Pos2").transform().setPosition({-900.f, 150.f, 0.f});
    Object& jet = h.world().createObject("F16");
    jet.transform().setPosition({0.f, 150.f, 0.f});
    jet.addComponent<F16_AI>();
    Ref<Object> ref = jet.ref();
    h.frames(61);  // one second of travel after the first frame
    ASSERT_TRUE(ref);
    EXPECT_NEAR(ref->transform().position().x, 450.5f, 8.f);
    h.frames(60);
    EXPECT_FALSE(ref) << "900 m at 450.5 m/s: gone after about 2 s";
}

TEST(SceneryJet, TheDisplayShowsOnlyForTheSelectedAircraft) {
    for (const char* selected : {"F16", "Mi24"}) {
        GameRun run("WeaponRange");
        run.beforeStart = [selected] {
            AppLevelData::GetInstance();
            AppLevelData::PlayerHelicopter = selected;
        };
        GameHarness h(run);
        Object& display = h.world().createObject("F16");
        display.addComponent<F16_Store_Script>();
        EXPECT_EQ(display.activeSelf(), std::string(selected) == "F16") << selected;
    }
}
