// The four weapons fired as a player fires them: fingers in the gun and rocket zones, the
// keys V, B and F, in a headless run of the fixture WeaponRange.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WeaponRange.h"
#include "game/heli/TouchTracker.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleEmitter.h"

using namespace platform;

namespace {

/// Frame indices (from the first held frame) at which copies of `copy` appeared while the
/// trigger was held for `frames` frames.
std::vector<int> spawnFrames(GameHarness& h, const std::string& copy,
                             const std::function<void(bool)>& hold, int frames,
                             int* perShot = nullptr) {
    SpawnWatch watch(h, copy);
    watch.fresh();
    std::vector<int> at;
    hold(true);
    for (int i = 0; i < frames; ++i) {
        h.frame();
        const size_t n = watch.fresh().size();
        if (n) {
            at.push_back(i);
            if (perShot) *perShot = static_cast<int>(n);
        }
    }
    hold(false);
    return at;
}

}  // namespace

TEST(Firing, GunAndRocketPeriodsAreWholeFrames) {
    struct Case {
        const char* what;
        float fps;
        const char* copy;
        bool touch;  // a finger in the zone, else the key
        int period;  // frames between two shots
    };
    // The timer restarts at 0 after each shot, so the period is the first whole number of
    // frames that reaches the delay: 0.1 s is 6 frames at 60 fps but 5 (0.111 s) at 45;
    // 0.3 s is 18 frames at 60 fps and 14 (0.311 s) at 45.
    const Case cases[] = {
        {"gun zone at 60 fps", 60.f, "Bullet(Clone)", true, 6},
        {"gun zone at 45 fps", 45.f, "Bullet(Clone)", true, 5},
        {"key V at 45 fps", 45.f, "Bullet(Clone)", false, 5},
        {"rocket zone at 60 fps", 60.f, "RocketProjectile(Clone)", true, 18},
        {"key B at 45 fps", 45.f, "RocketProjectile(Clone)", false, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness h(weaponRange(1.f / c.fps));
        h.frames(30);
        const bool gun = std::string(c.copy) == "Bullet(Clone)";
        const Vec4 zone =
            gun ? TouchTracker::GunZone(h.W(), h.H()) : TouchTracker::RocketsZone(h.W(), h.H());
        auto hold = [&](bool down) {
            if (c.touch) {
                if (down)
                    h.input().fingerDown(3, h.centreOf(zone));
                else
                    h.input().fingerUp(3);
            } else {
                h.input().keyEvent(gun ? Key::V : Key::B, down);
            }
        };
        int perShot = 0;
        const std::vector<int> at = spawnFrames(h, c.copy, hold, 4 * c.period + 1, &perShot);
        // The timers ran while nothing was held: the first shot comes at once.
        ASSERT_GE(at.size(), 4u);
        EXPECT_EQ(at.front(), 0);
        for (size_t i = 1; i < at.size(); ++i)
            EXPECT_EQ(at[i] - at[i - 1], c.period) << "shot " << i;
        EXPECT_EQ(perShot, 2);  // both muzzles or both pods
    }
}

TEST(Firing, TheFirstShotsComeNoEarlierThanTheirPeriod) {
    // Held from the first frame: 0.1 s for the gun, 0.3 s for the rockets, at 60 fps.
    GameRun run = weaponRange();
    run.beforeStart = [] {
        AppLevelData::PlayerHelicopter = "Corvane";
        Helicopter_Weapon_Script::fireBullets = true;
        Helicopter_Weapon_Script::fireRockets = true;
    };
    GameHarness h(run);
    SpawnWatch bullets(h, "Bullet(Clone)"), rockets(h, "RocketProjectile(Clone)");
    int firstBullet = -1, firstRocket = -1;
    for (int i = 0; i < 30; ++i) {
        h.frame();
        if (firstBullet < 0 && !bullets.fresh().empty()) firstBullet = i;
        if (firstRocket < 0 && !rockets.fresh().empty()) firstRocket = i;
    }
    EXPECT_EQ(firstBullet, 5);   // the 6th frame: 6/60 s
    EXPECT_EQ(firstRocket, 17);  // the 18th frame: 18/60 s
}

TEST(Firing, BulletsLeaveBothMuzzlesAlongTheGunAxisAndFlashTheMuzzles) {
    GameHarness h(weaponRange());
    h.frames(30);
    Helicopter_Weapon_Script& w = weapons(h);
    SpawnWatch watch(h, "Bullet(Clone)");
    watch.fresh();
    h.input().keyEvent(Key::V, true);
    h.frame();
    const std::vector<Object*> pair = watch.fresh();
    ASSERT_EQ(pair.size(), 2u);
    const Quat aim = w.raycastTransform->transform().rotation();
    EXPECT_NEAR(glm::distance(pair[0]->transform().position(),
                              w.gun_Emitter_Object_Right->transform().position()),
                0.f, 1e-3f);
    EXPECT_NEAR(glm::distance(pair[1]->transform().position(),
                              w.gun_Emitter_Object_Left->transform().position()),
                0.f, 1e-3f);
    for (Object* b : pair) EXPECT_LT(angleBetween(b->transform().rotation(), aim), 0.01f);
    // The flash shows in the frame that fires, and only then.
    auto* flash = w.gun_Emitter_Object_Left->getComponent<ParticleEmitter>();
    EXPECT_TRUE(flash->isEmitting());
    h.frame();
    EXPECT_FALSE(flash->isEmitting());
    h.input().keyEvent(Key::V, false);
}

TEST(Firing, RocketsLeaveBothPodsTurnedAQuarterTurnFromTheHeading) {
    GameHarness h(weaponRange());
    h.frames(30);
    Helicopter_Weapon_Script& w = weapons(h);
    SpawnWatch watch(h, "RocketProjectile(Clone)");
    h.input().keyEvent(Key::B, true);
    h.frame();
    const std::vector<Object*> salvo = watch.fresh();
    ASSERT_EQ(salvo.size(), 2u);
    EXPECT_NEAR(
        glm::distance(salvo[0]->transform().position(), w.RightWeapon->transform().position()), 0.f,
        1e-3f);
    EXPECT_NEAR(
        glm::distance(salvo[1]->transform().position(), w.LeftWeapon->transform().position()), 0.f,
        1e-3f);
    const Transform& heli = h.object("Corvane").transform();
    for (Object* r : salvo) {
        // Its nose (+z) points along the helicopter's right, 90 degrees about the vertical.
        EXPECT_LT(angleBetween(r->transform().forward(), heli.right()), 0.05f);
        EXPECT_LT(angleBetween(r->transform().up(), heli.up()), 0.05f);
    }
}

TEST(Firing, HoldingFFiresBothMissilesRightTubeFirstThenNothing) {
    GameHarness h(weaponRange());
    h.frames(10);
    Helicopter_Weapon_Script& w = weapons(h);
    const Vec3 right = w.RightMissileTube->transform().position();
    const Vec3 left = w.LeftMissileTube->transform().position();
    SpawnWatch watch(h, "HomingMissilePrefab(Clone)");
    h.input().keyEvent(Key::F, true);
    h.frame();
    std::vector<Object*> first = watch.fresh();
    h.frame();
    std::vector<Object*> second = watch.fresh();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NEAR(glm::distance(first[0]->transform().position(), right), 0.f, 0.05f);
    // Each has dropped a little off its tube under gravity since it left.
    EXPECT_NEAR(glm::distance(second[0]->transform().position(), left), 0.f, 0.05f);
    EXPECT_EQ(w.Missile.get(), second[0]);
    h.frames(60);
    EXPECT_TRUE(watch.fresh().empty());
    EXPECT_EQ(w.GuidedMissileCount, 0);
    EXPECT_TRUE(w.isRightMissileTube);  // flipped twice
    h.input().keyEvent(Key::F, false);
}

TEST(Firing, OneAirStrikePerMission) {
    GameHarness h(weaponRange());
    h.frames(2);
    Helicopter_Weapon_Script& w = weapons(h);
    w.AlliedAttack();
    w.AlliedAttack();
    h.frame();
    const std::vector<Object*> jets = copiesOf(h, "AlliedJet(Clone)");
    ASSERT_EQ(jets.size(), 1u);
    EXPECT_NEAR(
        glm::distance(jets[0]->transform().position(), h.object("JetSpawn").transform().position()),
        0.f, 1e-3f);
    EXPECT_EQ(w.DropBombsCount, 0);
}

TEST(Firing, AMissingPartOrAnUnfitTemplateFiresNothingWithOneLogLine) {
    struct Case {
        const char* what;
        std::function<void(Helicopter_Weapon_Script&, GameHarness&)> breakIt;
        Key key;
        const char* copy;
        int expectedPerShot;  // most copies in one frame
        const char* logWord;
    };
    const Case cases[] = {
        {"left muzzle gone",
         [](Helicopter_Weapon_Script& w, GameHarness&) { w.gun_Emitter_Object_Left.reset(); },
         Key::V, "Bullet(Clone)", 1, "muzzle"},
        {"bullet template without its script and body",
         [](Helicopter_Weapon_Script& w, GameHarness&) { w.BulletPrefab = w.bullet_Impact_Prefab; },
         Key::V, "SmallExplosion(Clone)", 0, "BulletPrefab"},
        {"no aim axis",
         [](Helicopter_Weapon_Script& w, GameHarness&) { w.raycastTransform.reset(); }, Key::V,
         "Bullet(Clone)", 0, "raycastTransform"},
        {"right pod gone", [](Helicopter_Weapon_Script& w, GameHarness&) { w.RightWeapon.reset(); },
         Key::B, "RocketProjectile(Clone)", 1, "pod"},
        // The right tube's missile is spent without a launch; the left one still flies.
        {"right tube gone",
         [](Helicopter_Weapon_Script& w, GameHarness&) { w.RightMissileTube.reset(); }, Key::F,
         "HomingMissilePrefab(Clone)", 1, "tube"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines;
        GameHarness h(weaponRange());
        h.frames(30);
        Helicopter_Weapon_Script& w = weapons(h);
        c.breakIt(w, h);
        setLogSink([&](LogLevel, std::string_view t) {
            if (t.find("Helicopter_Weapon_Script") != std::string_view::npos) lines.emplace_back(t);
        });
        SpawnWatch watch(h, c.copy);
        h.input().keyEvent(c.key, true);
        int most = 0;
        for (int i = 0; i < 40; ++i) {
            h.frame();
            most = std::max(most, static_cast<int>(watch.fresh().size()));
        }
        h.input().keyEvent(c.key, false);
        setLogSink({});
        EXPECT_EQ(most, c.expectedPerShot);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.logWord), std::string::npos) << lines[0];
    }
}
