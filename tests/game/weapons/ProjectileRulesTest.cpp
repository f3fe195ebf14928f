// Projectile rules member by member in WeaponRange: where each enemy missile stops
// turning, what each one bursts on and how hard it shakes the chase camera, how long the
// rest live, and what each enemy projectile alone costs the helicopter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "WeaponRange.h"
#include "game/heli/SmoothFollow.h"
#include "game/weapons/SteeredProjectile.h"
#include "platform/physics/RigidBody.h"
#include "platform/world/Template.h"

using namespace platform;

namespace {

Object* spawnCopy(GameHarness& h, const std::string& name, Vec3 at,
                  Quat rotation = Quat(1.f, 0.f, 0.f, 0.f)) {
    TemplateRef t;
    t.name = name;
    std::string error;
    t.tpl = h.app().loader().findTemplate(name, error);
    EXPECT_NE(t.tpl, nullptr) << error;
    return h.world().spawn(t, at, rotation);
}

struct CutoffCase {
    const char* templ;
    float metresFromAimPoint;  // at ignition
    float turnAfter;           // degrees a step, after the first steered step
};

class MissileCutoff : public ::testing::TestWithParam<CutoffCase> {};

// The missile waits above a bare object tagged "Player" (nothing to touch), nose up, so
// that its first steered step starts that far from the point 2 m above the target.
const CutoffCase kCutoffCases[] = {
    {"MissilePrefab", 0.5f, 0.f},     {"MissilePrefab", 3.f, 20.f},
    {"GuideMissilePrefab", 8.f, 0.f}, {"GuideMissilePrefab", 12.f, 20.f},
    {"RocketPrefab", 0.5f, 20.f},
};

TEST_P(MissileCutoff, TurningStopsForGoodWithinTheMembersReach) {
    const CutoffCase& c = GetParam();
    GameHarness h(weaponRange(0.02f));
    h.frames(2);
    h.object("Corvane").setTag("Untagged");
    Object& decoy = h.world().createObject("Decoy");
    decoy.setTag("Player");
    const Vec3 aim(0.f, 402.f, 0.f);
    decoy.transform().setPosition(aim - Vec3(0.f, 2.f, 0.f));
    Object* m = spawnCopy(h, c.templ, aim + Vec3(0.f, c.metresFromAimPoint, 0.f),
                          fromEuler(-90.f, 0.f, 0.f));
    ASSERT_NE(m, nullptr);
    auto* missile = m->getComponent<SteeredProjectile>();
    ASSERT_NE(missile, nullptr);
    m->getComponent<RigidBody>()->setUseGravity(false);
    for (int i = 0; i < 100 && !missile->target; ++i) h.frame();
    ASSERT_TRUE(missile->target) << c.templ << " never ignited";
    ASSERT_EQ(missile->target.get(), &decoy);
    h.frame();
    EXPECT_FLOAT_EQ(missile->turn, c.turnAfter)
        << c.templ << " from " << c.metresFromAimPoint << " m";
}

INSTANTIATE_TEST_SUITE_P(Cases, MissileCutoff, ::testing::ValuesIn(kCutoffCases));

struct BurstCase {
    const char* templ;
    bool onHelicopter;  // else on the ground (tagged "Terrain")
    bool bursts;
    float shake;  // the chase camera's shake right after
};

class MissileBurst : public ::testing::TestWithParam<BurstCase> {};

const BurstCase kBurstCases[] = {
    {"HomingMissilePrefab", true, true, 0.08f}, {"HomingMissilePrefab", false, false, 0.f},
    {"MissilePrefab", true, true, 0.06f},       {"MissilePrefab", false, false, 0.f},
    {"GuideMissilePrefab", true, true, 0.f},    {"GuideMissilePrefab", false, false, 0.f},
    {"RocketPrefab", true, true, 0.f},          {"RocketPrefab", false, false, 0.f},
};

TEST_P(MissileBurst, EachBurstsOnWhatItIsMeantToHitAndShakesTheCameraByItsOwnMeasure) {
    const BurstCase& c = GetParam();
    GameHarness h(weaponRange(0.02f));
    h.frames(5);
    const Transform& heli = h.object("Corvane").transform();
    const Vec3 at =
        c.onHelicopter ? heli.transformPoint({0.f, 0.5f, 3.f}) : Vec3(200.f, -0.2f, -200.f);
    const Ref<Object> m(spawnCopy(h, c.templ, at, heli.rotation()));
    ASSERT_TRUE(m);
    h.frames(3);
    EXPECT_EQ(!m, c.bursts) << c.templ
                            << (c.onHelicopter ? " on the helicopter" : " on the ground");
    auto& follow = h.component<SmoothFollow>("main_Camera");
    EXPECT_NEAR(follow.shake_intensity, c.shake, 0.01f) << c.templ;
}

INSTANTIATE_TEST_SUITE_P(Cases, MissileBurst, ::testing::ValuesIn(kBurstCases));

TEST(ProjectileLifetimes, TheEnemyMissileThePlayersRocketAndTheRifleBulletEndOnTime) {
    struct Case {
        const char* templ;
        float lifetime;
    };
    const Case cases[] = {
        {"MissilePrefab", 10.f}, {"RocketProjectile", 5.f}, {"Rifle_Bullet", 1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        GameHarness h(weaponRange(0.02f));
        h.frames(2);
        // Nothing tagged "Player": nothing aims them, and high up they touch nothing.
        h.object("Corvane").setTag("Untagged");
        const Ref<Object> p(spawnCopy(h, c.templ, {0.f, 600.f, -1200.f}));
        ASSERT_TRUE(p);
        const int frames = static_cast<int>(std::lround(c.lifetime / 0.02f));
        h.frames(frames - 3);
        EXPECT_TRUE(p) << "gone early";
        h.frames(6);
        EXPECT_FALSE(p) << "still there after its lifetime";
    }
}

TEST(ProjectileDamage, EachEnemyProjectileAloneCostsItsOwnShare) {
    const std::pair<const char*, float> cases[] = {{"MissilePrefab", 90.f},
                                                   {"GuideMissilePrefab", 95.f},
                                                   {"RocketPrefab", 95.f},
                                                   {"Rifle_Bullet", 97.f}};
    for (const auto& [templ, health] : cases) {
        SCOPED_TRACE(templ);
        GameHarness h(weaponRange(0.02f));
        h.frames(5);
        const Transform& heli = h.object("Corvane").transform();
        // Inside the front of the hull: the contact begins in the first step.
        ASSERT_NE(spawnCopy(h, templ, heli.transformPoint({0.f, 0.5f, 3.f}), heli.rotation()),
                  nullptr);
        h.frames(3);
        EXPECT_FLOAT_EQ(weapons(h).HealthValue, health);
    }
}

// The rifle bullet looks at the helicopter's position less its own position scaled by a
// random factor in [0.98, 1.03]: exact from the world origin, scattered far from it.
TEST(RifleBullet, AimsAtTheHelicopterWithAScatterThatGrowsWithTheDistanceFromTheOrigin) {
    GameHarness h(weaponRange(0.02f));
    h.frames(2);
    const Vec3 heli = h.object("Corvane").transform().position();
    h.object("Ground").setActive(false);  // the origin lies on it: nothing there to touch
    auto forwardOf = [&](Vec3 at) {
        const Ref<Object> b(spawnCopy(h, "Rifle_Bullet", at));
        h.frame();  // its first frame aims it
        if (!b) {
            ADD_FAILURE() << "the bullet went in its first frame";
            return Vec3(0.f);
        }
        const Vec3 f = b->transform().forward();
        h.world().remove(*b);
        h.frame();
        return f;
    };
    // Above the origin only the height is scaled, so the aim stays in the vertical plane.
    const Vec3 fromOrigin = forwardOf({0.f, 0.f, 0.f});
    EXPECT_NEAR(glm::dot(fromOrigin, glm::normalize(heli)), 1.f, 1e-5f)
        << "from the origin: straight at it";
    float lo = 2.f, hi = 0.f;
    const Vec3 P(900.f, 300.f, -500.f);
    for (int i = 0; i < 25; ++i) {
        const Vec3 f = forwardOf(P);
        // f lies along heli - r P: (heli x f) = r (P x f).
        const Vec3 a = glm::cross(heli, f), b = glm::cross(P, f);
        const float r = glm::dot(a, b) / glm::dot(b, b);
        EXPECT_NEAR(glm::length(a - r * b), 0.f, 0.05f * glm::length(b))
            << "aimed off the line through the target";
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    EXPECT_GE(lo, 0.98f - 1e-3f);
    EXPECT_LE(hi, 1.03f + 1e-3f);
    EXPECT_GT(hi - lo, 0.025f) << "25 rounds from 1000 m out all went the same way";
}

}  // namespace
