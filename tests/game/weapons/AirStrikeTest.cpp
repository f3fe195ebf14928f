// The air strike over WeaponRange: the jet called by AlliedAttack flies to the entry point,
// then to where the crosshair aimed at the call, drops exactly ten bombs there on
// alternating sides, and the bombs burst where they land.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WeaponRange.h"
#include "game/weapons/Allied_Fighters_AI.h"
#include "game/weapons/F16_AI.h"
#include "platform/audio/AudioSource.h"

using namespace platform;

TEST(AirStrike, TheJetDropsTenBombsAlternatingSidesAtThePointAimedAtWhenCalled) {
    GameHarness h(weaponRange());
    // Entry and exit share the height 120, which the distance checks below rely on when they
    // measure to (aim.x, 120, aim.z).
    h.world().createObject("JetStartingPos").transform().setPosition({-550.f, 120.f, -600.f});
    h.world().createObject("JetEndPos").transform().setPosition({600.f, 120.f, 900.f});
    h.frames(3);
    Helicopter_Weapon_Script& w = weapons(h);
    // Copied by value before the call, because the test overwrites w.CrossHairTargetPos later and
    // still needs the old point.
    const Vec3 aim = w.CrossHairTargetPos;
    w.AlliedAttack();
    h.frames(1);
    std::vector<Object*> jets = copiesOf(h, "AlliedJet(Clone)");
    ASSERT_EQ(jets.size(), 1u);
    // The loop and the last checks test this reference: it turns false once the jet is removed,
    // which a raw pointer from jets would not show.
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
    // At most 1200 frames, 20 s at 60 fps. The loop normally ends earlier, when the jet vanishes;
    // a jet still flying after 20 s fails the check on it below.
    for (int i = 0; i < 60 * 20 && jet; ++i) {
        h.frames(1);
        for (Object* b : bombs.fresh())
            drops.push_back(
                {b->transform().position(), jet ? jet->transform().position() : Vec3(0.f)});
    }
    ASSERT_EQ(drops.size(), 10u) << "one stick of ten, however long the jet stays near";
    EXPECT_LT(glm::distance(drops[0].jet, Vec3(aim.x, 120.f, aim.z)), 10.f)
        << "the first bomb within 10 m";
    // The allowance for one frame's travel is 150.5 / 60 = 2.51 m, so the first drop must show the
    // jet between 7.49 m and 10 m from the point.
    EXPECT_GT(glm::distance(drops[0].jet, Vec3(aim.x, 120.f, aim.z)), 10.f - 150.5f / 60.f)
        << "and not before: the frame before, the jet was 10 m or more away";
    for (size_t n = 0; n < drops.size(); ++n) {
        // The offset is along the world axes and grows with the index. Bomb 2 is expected at
        // (1.98, -2, 1.8) from the jet and bomb 3 at (-2.97, 0, 2.7); bomb 0 has no sideways
        // offset, so its sign does not matter.
        const Vec3 off = drops[n].bomb - drops[n].jet;
        const bool even = n % 2 == 0;
        EXPECT_NEAR(off.x, static_cast<float>(n) * (even ? 0.99f : -0.99f), 1e-2f) << n;
        EXPECT_NEAR(off.y, even ? -2.f : 0.f, 1e-2f) << n;
        EXPECT_NEAR(off.z, static_cast<float>(n) * 0.9f, 1e-2f) << n;
        EXPECT_LT(glm::distance(drops[n].jet, Vec3(aim.x, 120.f, aim.z)), 40.f)
            << n << ": over the point aimed at";
    }
    EXPECT_FALSE(jet) << "the jet vanished at the exit point";
    // No frame runs after the loop, so the last bomb must have fallen and burst before the jet
    // reached its exit.
    EXPECT_TRUE(copiesOf(h, "Bomb(Clone)").empty()) << "every bomb burst where it landed";
    // OneAirStrikePerMission expects the same 0 one frame after the call, so this count does not
    // step down with the ten bombs.
    EXPECT_EQ(w.DropBombsCount, 0);
}

// Each jet plays its sound once, a fixed time after its first frame: the allied jet 4 s after
// the call, the scenery jet 6 s after it appears.
TEST(AirStrike, EachJetSoundsItsFixedTimeAfterItAppears) {
    struct Case {
        const char* name;
        float seconds;
    };
    for (const Case c : {Case{"allied jet", 4.f}, Case{"scenery jet", 6.f}}) {
        SCOPED_TRACE(c.name);
        GameHarness h(weaponRange());
        // The points lie kilometres out so that the allied jet is still in flight when its sound
        // is due: at about 150 m/s it covers some 600 m in 4 s.
        h.world().createObject("JetStartingPos").transform().setPosition({-5000.f, 120.f, -6000.f});
        h.world().createObject("JetEndPos").transform().setPosition({6000.f, 120.f, 9000.f});
        h.world().createObject("F16Pos1").transform().setPosition({90000.f, 150.f, 0.f});
        h.world().createObject("F16Pos2").transform().setPosition({-90000.f, 150.f, 0.f});
        h.frames(3);
        Ref<Object> jet;
        if (std::string(c.name) == "allied jet") {
            weapons(h).AlliedAttack();
            h.frames(1);
            const std::vector<Object*> jets = copiesOf(h, "AlliedJet(Clone)");
            ASSERT_EQ(jets.size(), 1u);
            jet = jets[0];
        } else {
            Object& f16 = h.world().createObject("F16");
            f16.transform().setPosition({0.f, 150.f, 0.f});
            f16.addComponent<AudioSource>().setClip("Sounds/JetFlyby");
            f16.addComponent<F16_AI>();
            jet = f16.ref();
            h.frames(1);
        }
        auto* sound = jet->getComponent<AudioSource>();
        ASSERT_NE(sound, nullptr);
        // 0.1 s short of the mark: 234 frames for the 4 s case and 354 for the 6 s case. The 12
        // frames run afterwards are 0.2 s, so the two checks bracket the start of the sound to 0.1
        // s on either side.
        const int before = static_cast<int>((c.seconds - 0.1f) * 60.f);
        h.frames(before);
        // The sound pointer belongs to the jet, so the jet must still exist before the pointer is
        // read.
        ASSERT_TRUE(jet);
        EXPECT_FALSE(sound->isPlaying()) << "still quiet " << before << " frames in";
        h.frames(12);
        EXPECT_TRUE(sound->isPlaying()) << "sounding 0.1 s after the mark";
    }
}
