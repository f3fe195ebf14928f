// The air strike over WeaponRange: the jet called by AlliedAttack flies to the entry point,
// then to where the crosshair aimed at the call, drops exactly ten bombs there on
// alternating sides, and the bombs burst where they land.
#include <gtest/gtest.h>

#include <vector>

#include "WeaponRange.h"
#include "game/weapons/Allied_Fighters_AI.h"

using namespace platform;

TEST(AirStrike, TheJetDropsTenBombsAlternatingSidesAtThePointAimedAtWhenCalled) {
    GameHarness h(weaponRange());
    h.world().createObject("JetStartingPos").transform().setPosition({-550.f, 120.f, -600.f});
    h.world().createObject("JetEndPos").transform().setPosition({600.f, 120.f, 900.f});
    h.frames(3);
    Helicopter_Weapon_Script& w = weapons(h);
    const Vec3 aim = w.CrossHairTargetPos;
    w.AlliedAttack();
    h.frames(1);
    std::vector<Object*> jets = copiesOf(h, "AlliedJet(Clone)");
    ASSERT_EQ(jets.size(), 1u);
    Ref<Object> jet = jets[0];
    auto* ai = jet->getComponent<Allied_Fighters_AI>();
    ASSERT_NE(ai, nullptr);
    EXPECT_FLOAT_EQ(ai->TargetPos.x, aim.x);
    EXPECT_FLOAT_EQ(ai->TargetPos.z, aim.z);
    EXPECT_FLOAT_EQ(ai->TargetPos.y, 120.f) << "at the jet's own height";
    // Aiming elsewhere after the call changes nothing.
    w.CrossHairTargetPos = aim + Vec3(300.f, 0.f, 300.f);

    SpawnWatch bombs(h, "Bomb(Clone)");
    struct Drop {
        Vec3 bomb, jet;
    };
    std::vector<Drop> drops;
    for (int i = 0; i < 60 * 20 && jet; ++i) {
        h.frames(1);
        for (Object* b : bombs.fresh()) drops.push_back({b->transform().position(), jet ? jet->transform().position() : Vec3(0.f)});
    }
    ASSERT_EQ(drops.size(), 10u) << "one stick of ten, however long the jet stays near";
    for (size_t n = 0; n < drops.size(); ++n) {
        const Vec3 off = drops[n].bomb - drops[n].jet;
        const bool even = n % 2 == 0;
        EXPECT_NEAR(off.x, static_cast<float>(n) * (even ? 0.99f : -0.99f), 1e-2f) << n;
        EXPECT_NEAR(off.y, even ? -2.f : 0.f, 1e-2f) << n;
        EXPECT_NEAR(off.z, static_cast<float>(n) * 0.9f, 1e-2f) << n;
        EXPECT_LT(glm::distance(drops[n].jet, Vec3(aim.x, 120.f, aim.z)), 40.f) << n << ": over the point aimed at";
    }
    EXPECT_FALSE(jet) << "the jet vanished at the exit point";
    EXPECT_TRUE(copiesOf(h, "Bomb(Clone)").empty()) << "every bomb burst where it landed";
    EXPECT_EQ(w.DropBombsCount, 0);
}
