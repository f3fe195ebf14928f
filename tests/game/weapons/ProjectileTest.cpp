// Every projectile in flight in WeaponRange: ballistic arcs and their flight times, the
// guided missiles' turn and lifetimes, the area blast, and what touching the helicopter
// does to its health.
#include <gtest/gtest.h>

#include <string>

#include "WeaponRange.h"
#include "game/enemies/SoldiersScript.h"
#include "game/weapons/AreaBlast.h"
#include "game/weapons/BulletProjectile.h"
#include "game/weapons/HomingMissile_Script.h"
#include "game/weapons/MissileHit.h"
#include "game/weapons/RocketProjectile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/world/Template.h"

using namespace platform;

namespace {

/// A template by name, as a scene reference would resolve it.
TemplateRef templ(GameHarness& h, const std::string& name) {
    // A failed lookup is reported here but does not stop the test: the ref comes back with its
    // name and a null template.
    TemplateRef t;
    t.name = name;
    std::string error;
    t.tpl = h.app().loader().findTemplate(name, error);
    EXPECT_NE(t.tpl, nullptr) << error;
    return t;
}

}  // namespace

TEST(Projectiles, TheLaunchVelocityEndsTheArcAtTheTarget) {
    struct Case {
        const char* what;
        Vec3 from, to;
        float t, g;
        Vec3 expected;
    };
    const Case cases[] = {
        // 100 m away and 10 m lower in 0.4 s: 250 m/s across, -25 + 1.962 up.
        {"the worked case", {0, 10, 0}, {100, 0, 0}, 0.4f, 9.81f, {250.f, -23.038f, 0.f}},
        {"straight below: vertical only",
         {5, 50, 5},
         {5, 0, 5},
         0.5f,
         9.81f,
         {0.f, -100.f + 2.4525f, 0.f}},
        {"gravity read at the call", {0, 0, 0}, {0, 0, 40}, 0.2f, 20.f, {0.f, 2.f, 200.f}},
    };
    GameHarness h(weaponRange());
    h.frames(1);
    Object& o = h.world().createObject("Thrower");
    auto& bullet = o.addComponent<BulletProjectile>();
    auto& rocket = o.addComponent<RocketProjectile>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.world().service<PhysicsWorld>()->setGravity({0.f, -c.g, 0.f});
        for (const Vec3 v : {bullet.calculateBestThrowSpeed(c.from, c.to, c.t),
                             rocket.calculateBestThrowSpeed(c.from, c.to, c.t)}) {
            EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
            EXPECT_NEAR(v.y, c.expected.y, 1e-3f);
            EXPECT_NEAR(v.z, c.expected.z, 1e-3f);
        }
    }
}

TEST(Projectiles, FlightTimeDependsOnTheRangeAndTheArcEndsAtTheAimPoint) {
    struct Case {
        const char* templ;
        float range;
        float flight;  // seconds
    };
    const Case cases[] = {{"Bullet", 299.f, 0.2f},
                          {"Bullet", 300.f, 0.4f},
                          {"RocketProjectile", 299.f, 0.4f},
                          {"RocketProjectile", 300.f, 1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templ) + " at " + std::to_string(c.range));
        GameHarness h(weaponRange(0.02f));  // one physics step a frame
        h.frames(2);
        Helicopter_Weapon_Script& w = weapons(h);
        w.raycastTransform.reset();  // the aim point stays where the test puts it
        const Vec3 from(0.f, 200.f, -400.f);
        const Vec3 aim = from + glm::normalize(Vec3(3.f, 1.f, 4.f)) * c.range;  // in open air
        w.CrossHairTargetPos = aim;
        Object* p = h.world().spawn(templ(h, c.templ), from, identityQuat());
        ASSERT_NE(p, nullptr);
        const Ref<Object> ref(p);
        const int steps = static_cast<int>(std::lround(c.flight / 0.02f));
        h.frames(steps);  // its first frame throws it, and every frame is one step
        ASSERT_TRUE(ref);
        auto* b = ref->getComponent<BulletProjectile>();
        auto* r = ref->getComponent<RocketProjectile>();
        EXPECT_FLOAT_EQ(b ? b->TimeToTarget : r->TimeToTarget, c.flight);
        EXPECT_LT(glm::distance(ref->transform().position(), aim), 0.5f);
    }
}

TEST(Projectiles, TheGuidedMissileTurnsAtMost20DegreesAStepTowardsTheLock) {
    GameHarness h(weaponRange(0.02f));
    h.frames(2);
    Object& behind = h.world().createObject("Behind");
    behind.transform().setPosition({0.f, 298.f, -300.f});
    weapons(h).TargetObjects.clear();  // nothing for the crosshair to lock instead
    Helicopter_Weapon_Script::target = &behind;
    Object* m = h.world().spawn(templ(h, "HomingMissilePrefab"), {0.f, 300.f, 0.f}, identityQuat());
    ASSERT_NE(m, nullptr);
    const Ref<Object> missile(m);
    auto& script = *missile->getComponent<HomingMissile_Script>();
    const int fuse = static_cast<int>(std::lround(script.fuseDelay / 0.02f));
    h.frames(fuse + 2);
    ASSERT_EQ(script.target.get(), &behind);
    // Facing straight away from it: 180 degrees to go, at most 20 a step.
    Quat last = missile->transform().rotation();
    int steps = 0;
    while (
        angleBetween(missile->transform().forward(), behind.transform().position() + Vec3(0, 2, 0) -
                                                         missile->transform().position()) > 1.f &&
        steps < 20) {
        h.frame();
        const Quat now = missile->transform().rotation();
        EXPECT_LE(angleBetween(last, now), 20.01f);
        last = now;
        ++steps;
    }
    EXPECT_LE(steps, 10);
    EXPECT_GE(steps, 8);
    EXPECT_NEAR(glm::length(missile->getComponent<RigidBody>()->velocity()), 100.f, 0.5f);
}

TEST(Projectiles, LifetimesEndEveryGuidedProjectile) {
    struct Case {
        const char* templ;
        float lifetime;
    };
    const Case cases[] = {
        {"HomingMissilePrefab", 10.f}, {"GuideMissilePrefab", 2.f}, {"RocketPrefab", 2.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        GameHarness h(weaponRange(0.02f));
        h.frames(2);
        weapons(h).TargetObjects.clear();
        Helicopter_Weapon_Script::target
            .reset();  // nothing locked: the player's missile only drifts
        // Far behind the helicopter and facing away: nothing to touch within the lifetime.
        Object* m =
            h.world().spawn(templ(h, c.templ), {0.f, 600.f, -1200.f}, fromEuler(0.f, 180.f, 0.f));
        ASSERT_NE(m, nullptr);
        const Ref<Object> ref(m);
        const int frames = static_cast<int>(std::lround(c.lifetime / 0.02f));
        h.frames(frames - 3);
        EXPECT_TRUE(ref) << "gone early";
        h.frames(6);
        EXPECT_FALSE(ref) << "still there after its lifetime";
    }
}

TEST(Projectiles, TheBlastMarksSoldiersWithinItsReachAndPushesBodies) {
    struct Case {
        const char* source;
        float radius, force;
        float soldierAt;  // metres from the blast
        bool marked;
    };
    const Case cases[] = {
        {"gun bullet", AreaBlast::BulletRadius, AreaBlast::BulletForce, 8.f, true},
        {"gun bullet", AreaBlast::BulletRadius, AreaBlast::BulletForce, 12.f, false},
        {"rocket", AreaBlast::RocketRadius, AreaBlast::RocketForce, 12.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " at " + std::to_string(c.soldierAt));
        GameHarness h(weaponRange(0.02f));
        h.frames(2);
        const Vec3 centre(300.f, 1.f, 300.f);
        auto body = [&](const char* name, Vec3 at, bool soldier) -> Object& {
            Object& o = h.world().createObject(name);
            o.transform().setPosition(at);
            auto& rb = o.addComponent<RigidBody>();
            rb.setMass(80.f);
            rb.setUseGravity(false);
            rb.setConstraints(kFreezeAll);
            o.addComponent<platform::SphereCollider>();
            if (soldier) o.addComponent<SoldiersScript>();
            return o;
        };
        Object& soldier = body("Marine_Troop_rifle", centre + Vec3(c.soldierAt, 0.f, 0.f), true);
        Object& stranger =
            body("Sentry", centre + Vec3(0.f, 0.f, 4.f), true);  // not a soldier's name
        h.frame();
        AreaBlast::Explode(h.world(), centre, c.radius, c.force);
        h.frame();
        EXPECT_EQ(soldier.getComponent<SoldiersScript>()->Destroyed, c.marked);
        EXPECT_FALSE(stranger.getComponent<SoldiersScript>()->Destroyed);
        // Freed and thrown away from the blast (and up, by the upward modifier).
        auto* rb = stranger.getComponent<RigidBody>();
        EXPECT_EQ(rb->constraints(), static_cast<unsigned>(kFreezeNone));
        EXPECT_GT(rb->velocity().z, 0.f);
        EXPECT_GT(rb->velocity().y, 0.f);
    }
}

TEST(Projectiles, EnemyProjectilesTouchingTheHelicopterCostHealthByTheTable) {
    struct Case {
        std::vector<const char*> templs;
        float health;
    };
    const Case cases[] = {
        {{"MissilePrefab", "RocketPrefab", "Rifle_Bullet"}, 82.f},
        {{"GuideMissilePrefab"}, 95.f},
        {{"Bullet", "RocketProjectile", "HomingMissilePrefab"}, 100.f},  // the player's own
    };
    for (const Case& c : cases) {
        std::string what;
        for (const char* t : c.templs) what += std::string(t) + " ";
        SCOPED_TRACE(what);
        GameHarness h(weaponRange(0.02f));
        h.frames(5);
        Helicopter_Weapon_Script& w = weapons(h);
        const Transform& heli = h.object("Corvane").transform();
        for (const char* t : c.templs) {
            // Inside the front of the hull: the contact begins in the first step.
            const Ref<Object> p(h.world().spawn(templ(h, t), heli.transformPoint({0.f, 0.5f, 3.f}),
                                                heli.rotation()));
            h.frames(3);
            (void)p;
        }
        EXPECT_FLOAT_EQ(w.HealthValue, c.health);
    }
}

TEST(Projectiles, ARocketTouchingTwoBodiesInOneStepBurstsAtEach) {
    // The rocket asks for its removal at its first contact; the contact with the second
    // wall in the same step still reaches it and bursts there too: a body beside it is
    // pushed by both walls' bursts, as hard as by the two rockets that touch one wall each.
    auto push = [](bool wallA, bool wallB) {
        GameHarness h(weaponRange(0.02f));
        h.frames(2);
        const Vec3 centre(300.f, 1.f, 300.f);
        auto wall = [&](const char* name, float x) {
            Object& o = h.world().createObject(name);
            o.transform().setPosition(centre + Vec3(x, 0.f, 0.f));
            o.addComponent<BoxCollider>().setSize(Vec3(0.6f, 2.f, 2.f));
        };
        if (wallA) wall("WallA", -0.55f);
        if (wallB) wall("WallB", 0.55f);
        Object& probe = h.world().createObject("Crate");
        probe.transform().setPosition(centre + Vec3(0.f, 0.f, 4.f));
        auto& rb = probe.addComponent<RigidBody>();
        rb.setMass(80.f);
        rb.setUseGravity(false);
        probe.addComponent<platform::SphereCollider>();
        Object& rocket = h.world().createObject("RocketProjectile(Clone)");
        rocket.transform().setPosition(centre);
        auto& body = rocket.addComponent<RigidBody>();
        body.setUseGravity(false);
        body.setCollisionGroup(1);
        rocket.addComponent<platform::SphereCollider>().setRadius(0.3f);  // in both walls at once
        rocket.addComponent<RocketProjectile>();
        Ref<Object> ref = rocket.ref();
        h.frames(2);
        EXPECT_FALSE(ref) << "gone after its contacts";
        return rb.velocity();
    };
    const Vec3 a = push(true, false), b = push(false, true), both = push(true, true);
    ASSERT_GT(glm::length(a), 0.f);
    ASSERT_GT(glm::length(b), 0.f);
    EXPECT_LT(glm::distance(both, a + b), 0.02f * glm::length(a + b));
}

TEST(Projectiles, TheUnguidedTestProjectileIsPushedAlongItsNoseEveryFrameAndIgnoresContacts) {
    // 1000 N along the nose and 0.1 N down on 10 kg, for one 0.02-s step per frame: 2 m/s
    // faster and 0.0002 m/s lower a frame. It starts facing east, 40 m from the vehicle.
    GameHarness h(GameRun("MissileHitRange", 0.02f));
    ASSERT_EQ(h.startStatus(), 0);
    Object& p = h.object("TestProjectile");
    h.frames(1);
    auto* hit = p.getComponent<MissileHit>();
    ASSERT_NE(hit, nullptr) << "a scene names it by its type";
    EXPECT_EQ(hit->target.get(), h.world().find("mrap_cougar4x4_veh"));
    const Vec3 v0 = p.getComponent<RigidBody>()->velocity();
    h.frames(10);
    const Vec3 dv = p.getComponent<RigidBody>()->velocity() - v0;
    EXPECT_NEAR(dv.x, 20.f, 1e-2f);
    EXPECT_NEAR(dv.y, -0.002f, 2e-4f);
    EXPECT_NEAR(dv.z, 0.f, 1e-3f);
    // It reaches the vehicle within a second (100 m/s² from rest) and is not removed by it.
    Ref<Object> ref = p.ref();
    h.frames(100);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(h.world().find("mrap_cougar4x4_veh"));
    EXPECT_LT(p.transform().position().x, 40.f) << "it stopped at the vehicle";
}
