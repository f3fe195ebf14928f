// The hit rules every enemy shares: one counter for gun bullets and rockets with the
// class's own gun threshold, instant destruction by guided missiles and bombs, enemy
// projectiles never counting, and what destruction does to each kind.
#include <gtest/gtest.h>

#include "game/enemies/ConvoyTank.h"
#include "game/enemies/DestroyObjects_Script.h"
#include "game/enemies/EnemyHeliAI.h"
#include "game/enemies/EnemyHits.h"
#include "game/enemies/EnemyTank.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/enemies/EnemyHarness.h"

using namespace platform;

namespace {

// B gun bullet, R rocket, M guided missile, X bomb, e/r/g/f enemy missile, rocket, guided
// missile and rifle bullet, p the player helicopter itself, n an uncopied template name.
std::string hitName(char c) {
    switch (c) {
        case 'B':
            return "Bullet(Clone)";
        case 'R':
            return "RocketProjectile(Clone)";
        case 'M':
            return "HomingMissilePrefab(Clone)";
        case 'X':
            return "Bomb(Clone)";
        case 'e':
            return "MissilePrefab(Clone)";
        case 'r':
            return "RocketPrefab(Clone)";
        case 'g':
            return "GuideMissilePrefab(Clone)";
        case 'f':
            return "Rifle_Bullet(Clone)";
        case 'p':
            return "Corvane";
        default:
            return "Bullet";
    }
}

std::string repeat(char c, int n) {
    return std::string(static_cast<size_t>(n), c);
}

// One sequence of hits fed straight to the counting rule, with no scene or physics. Indexes in
// destroyedAt start at 0, so the 14th bullet is 13.
struct CounterCase {
    const char* what;
    int gunThreshold;
    std::string hits;
    int destroyedAt;  // index of the hit that destroys, -1 for none
    int count;        // the counter after all hits
};

}  // namespace

// Both kinds raise the same counter, but each hit is judged by the threshold of its own kind.
// RRRRRB reaches 6 and survives because the sixth hit is a bullet, held against 14; one more
// rocket makes 7, past the rocket limit of 6. In the same way 13 bullets survive and a rocket
// after them destroys at once. Missiles and bombs skip the counter, so BBM ends at 2.
TEST(EnemyHitCounter, OneCounterTwoThresholds) {
    const CounterCase cases[] = {
        {"APC: 5 rockets and a bullet survive", 14, "RRRRRB", -1, 6},
        {"APC: the next rocket destroys", 14, "RRRRRBR", 6, 7},
        {"APC: 13 bullets then a rocket", 14, repeat('B', 13) + "R", 13, 14},
        {"APC: 13 bullets survive", 14, repeat('B', 13), -1, 13},
        {"APC: the 14th bullet", 14, repeat('B', 14), 13, 14},
        {"launcher: 19 bullets survive", 20, repeat('B', 19), -1, 19},
        {"launcher: the 20th bullet", 20, repeat('B', 20), 19, 20},
        {"sixth rocket", 20, "RRRRRR", 5, 6},
        {"guided missile at once, uncounted", 20, "M", 0, 0},
        {"bomb at once, uncounted", 20, "X", 0, 0},
        {"missile after hits", 14, "BBM", 2, 2},
        {"enemy projectiles and the rest never count", 1, "ergfpn", -1, 0},
    };
    for (const auto& c : cases) {
        int count = 0;
        int destroyedAt = -1;
        for (size_t i = 0; i < c.hits.size(); ++i)
            if (EnemyHits::Destroys(EnemyHits::KindOf(hitName(c.hits[i])), count, c.gunThreshold) &&
                destroyedAt < 0)
                destroyedAt = static_cast<int>(i);
        EXPECT_EQ(destroyedAt, c.destroyedAt) << c.what;
        EXPECT_EQ(count, c.count) << c.what;
    }
}

namespace {

// One row of hits delivered by real contacts in the scene, and the state the vehicle must be in
// afterwards.
struct VehicleCase {
    const char* path;
    std::string hits;
    bool destroyed;
    int count;
    int explosions;  // "SmallExplosion(Clone)" left by the vehicle's own rule
};

// The three vehicle classes each keep a counter of their own. An object with none of them gives
// -1, which no row expects, so a wrong path fails the check.
int collisions(Object& o) {
    if (auto* t = o.getComponent<EnemyTank>()) return t->CollisionsCount;
    if (auto* c = o.getComponent<ConvoyTank>()) return c->CollisionsCount;
    if (auto* h = o.getComponent<EnemyHeliAI>()) return h->CollisionsCount;
    return -1;
}

}  // namespace

TEST(EnemyHits, VehiclesThroughContacts) {
    const VehicleCase cases[] = {
        {"APC", "RRRRRB", false, 6, 0},
        {"APC", "RRRRRBR", true, 7, 0},
        {"APC", repeat('B', 13) + "R", true, 14, 0},
        {"APC", repeat('B', 14), true, 14, 1},
        {"APC", "M", true, 0, 0},
        {"APC", "X", true, 0, 0},
        {"APC", "ergf", false, 0, 0},
        {"Launcher", repeat('B', 19), false, 19, 0},
        {"Launcher", repeat('B', 20), true, 20, 1},
        {"Launcher", "X", true, 0, 0},
        {"Tube", repeat('B', 14), true, 14, 1},
        {"Tube", "M", true, 0, 0},
        {"Convoy", repeat('B', 19), false, 19, 0},
        {"Convoy", repeat('B', 20), true, 20, 0},
        {"Convoy", "RRRRRR", true, 6, 0},
        {"Tube", repeat('B', 13), false, 13, 0},
        {"EnemyHeli", repeat('B', 19), false, 19, 0},
        {"EnemyHeli", repeat('B', 20), true, 20, 0},
        {"EnemyHeli", "RRRRR", false, 5, 0},
        {"EnemyHeli", "RRRRRR", true, 6, 0},
        {"EnemyHeli", "X", true, 0, 0},
        {"EnemyHeli", "ergf", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " hit by " + c.hits);
        EnemyHarness h("EnemyHits");
        h.frames(2);
        for (char k : c.hits) h.hit(hitName(k), c.path);
        Object& o = h.object(c.path);
        EXPECT_EQ(o.tag(), c.destroyed ? "Finish" : "target");
        EXPECT_EQ(collisions(o), c.count);
        EXPECT_EQ(h.count("SmallExplosion(Clone)"), c.explosions);
    }
}

TEST(EnemyHits, TankWreckIgnoresHitsAndGoesFiveSecondsLater) {
    EnemyHarness h("EnemyHits");
    h.frames(2);
    h.hit(hitName('M'), "APC");
    // Read after hit() has run its nine frames, so it lies slightly later than the contact itself.
    // The 5 s run from the contact, which is why the check that the tank is still there stops at
    // 4.9.
    const float destroyedAt = h.world().time().time;
    Object& apc = h.object("APC");
    auto* tank = apc.getComponent<EnemyTank>();
    ASSERT_NE(tank->animator.get(), nullptr);
    EXPECT_TRUE(tank->animator->getBool("Destroy"));
    // The flag is set by the hit, but the animator changes state only when it is updated, so it
    // gets two frames.
    h.frames(2);
    EXPECT_EQ(tank->animator->currentState(), "Destroyed");

    // Sixteen hits of nine frames take 144 frames, about 2.4 s, so all of them land while the
    // wreck is still there. The 14 bullets alone would reach the gun threshold and leave an
    // explosion if a wreck still counted.
    for (char k : repeat('B', 14) + "RM") h.hit(hitName(k), "APC");
    EXPECT_EQ(tank->CollisionsCount, 0) << "a wreck counts nothing";
    EXPECT_EQ(h.count("SmallExplosion(Clone)"), 0);

    // The reference turns false once the object is removed. From here on apc and tank must not be
    // used, as they may point at an object that has gone.
    Ref<Object> ref = apc.ref();
    while (h.world().time().time < destroyedAt + 4.9f) h.frames(1);
    EXPECT_TRUE(ref) << "removal was not brought forward";
    h.frames(15);
    EXPECT_FALSE(ref) << "the tank goes 5 s after it was destroyed";
}

TEST(EnemyHits, ConvoyWreckBurnsAndIsLeftToPhysics) {
    EnemyHarness h("EnemyHits");
    h.frames(2);
    Object& convoy = h.object("Convoy");
    // A shine that the burning must take away (the fixture's materials have none).
    for (const char* part : {"Convoy/Hull", "Convoy/Hull/Turret"})
        h.object(part).getComponent<MeshRenderer>()->setColor("_SpecColor",
                                                              Color(0.5f, 0.5f, 0.5f, 1.f));
    h.hit(hitName('M'), "Convoy");
    const float first = h.world().time().time;
    EXPECT_EQ(convoy.tag(), "Finish");
    EXPECT_TRUE(h.object("Convoy/Burning").activeSelf());
    for (const char* part : {"Convoy/Hull", "Convoy/Hull/Turret"}) {
        auto* r = h.object(part).getComponent<MeshRenderer>();
        EXPECT_EQ(r->getColor("_Color"), Color(0.165f, 0.165f, 0.165f, 1.f)) << part;
        EXPECT_EQ(r->getColor("_SpecColor"), Color(0.f, 0.f, 0.f, 1.f)) << part;
    }
    auto* body = convoy.getComponent<RigidBody>();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(body->constraints(), kFreezeNone);

    // Hit again before the script has gone: the sequence runs again, the first removal
    // still comes on time.
    while (h.world().time().time < first + 1.f) h.frames(1);
    h.hit(hitName('X'), convoy.transform().position() + Vec3(0.f, 1.3f, 0.f));
    EXPECT_NE(convoy.getComponent<ConvoyTank>(), nullptr);
    while (h.world().time().time < first + 2.1f) h.frames(1);
    EXPECT_EQ(convoy.getComponent<ConvoyTank>(), nullptr);
    EXPECT_TRUE(h.world().find("Convoy")) << "the wreck stays";
}

// Each destruction of a convoy vehicle pushes the freed wreck once, with a force of 50 along
// its up axis: on a body of 1 kg without gravity or drag, 50 x the physics step in m/s upwards
// per push.
TEST(EnemyHits, EachDestructionPushesTheConvoyWreckUpOnce) {
    EnemyHarness h("EnemyHits");
    h.frames(2);
    Object& convoy = h.object("Convoy");
    auto* body = convoy.getComponent<RigidBody>();
    auto* tank = convoy.getComponent<ConvoyTank>();
    ASSERT_NE(tank, nullptr);
    body->setUseGravity(false);
    body->setMass(1.f);
    body->setDrag(0.f);
    convoy.transform().setPosition(convoy.transform().position() +
                                   Vec3(0.f, 30.f, 0.f));  // clear of the ground
    const float step = h.world().time().fixedDeltaTime;
    for (int push = 1; push <= 2; ++push) {
        tank->Dismantle();
        h.frames(4);  // a physics step or more
        EXPECT_NEAR(body->velocity().y, push * 50.f * step, 0.1f * 50.f * step)
            << "after push " << push;
        h.frames(3);
        EXPECT_NEAR(body->velocity().y, push * 50.f * step, 0.1f * 50.f * step)
            << "a force, not a lasting one";
    }
}

TEST(EnemyHits, EnemyHeliWreckSpinsThenStopsItsRotors) {
    EnemyHarness h("EnemyHits");
    h.frames(2);
    Object& heli = h.object("EnemyHeli");
    auto* clips = heli.getComponent<ClipPlayer>();
    EXPECT_TRUE(clips->isPlaying("Fly"));
    h.hit(hitName('M'), "EnemyHeli");
    const float destroyedAt = h.world().time().time;
    // Good only until the component is removed; the checks further down ask the object for it
    // again instead of using this pointer.
    auto* ai = heli.getComponent<EnemyHeliAI>();
    EXPECT_TRUE(ai->Hit);
    EXPECT_EQ(heli.tag(), "Finish");
    EXPECT_TRUE(h.object("EnemyHeli/Burning").activeSelf());
    EXPECT_EQ(h.object("EnemyHeli/Body").getComponent<MeshRenderer>()->getColor("_Color"),
              Color(0.165f, 0.165f, 0.165f, 1.f));
    EXPECT_FALSE(heli.getComponent<RigidBody>()->isKinematic());

    while (h.world().time().time < destroyedAt + 3.9f) h.frames(1);
    EXPECT_NE(heli.getComponent<EnemyHeliAI>(), nullptr);
    EXPECT_TRUE(clips->isPlaying("Fly"));
    // Twelve frames are 0.2 s, which takes the clock from 3.9 s to 4.1 s, across the 4 s mark.
    h.frames(12);
    EXPECT_EQ(heli.getComponent<EnemyHeliAI>(), nullptr) << "StopAnim 4 s after destruction";
    EXPECT_FALSE(clips->isPlaying("Fly"));
    EXPECT_TRUE(h.world().find("EnemyHeli")) << "the wreck stays";
}

namespace {

// A single hit on a structure and the ruin it should leave. Rows with ruined false expect no
// movement, no turn and the old tag.
struct StructureCase {
    const char* path;
    char hit;
    bool ruined;
    const char* tagAfter;
    Vec3 moveLocal;  // expected displacement along the structure's own axes
    Vec3 turn;       // expected turn in degrees
    int explosions;
};

}  // namespace

TEST(DestroyObjects, FirstHitRuinsOnce) {
    const StructureCase cases[] = {
        {"Water_Tower", 'B', true, "Finish", {0, -0.9f, 0}, {10, 5, 13}, 1},
        {"Water_Tower", 'R', true, "Finish", {0, -0.9f, 0}, {10, 5, 13}, 0},
        {"Water_Tower", 'M', true, "Finish", {0, -0.9f, 0}, {10, 5, 13}, 0},
        {"Wooden_Tower", 'X', true, "Untagged", {0, -2, 0}, {10, 0, -13}, 0},
        {"Wooden_Tower", 'B', true, "Untagged", {0, -2, 0}, {10, 0, -13}, 1},
        {"Shed", 'B', true, "Finish", {0, 0, 0}, {0, 0, 0}, 1},
        {"Shed", 'e', false, "target", {0, 0, 0}, {0, 0, 0}, 0},
        {"Water_Tower", 'f', false, "target", {0, 0, 0}, {0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " hit by " + hitName(c.hit));
        EnemyHarness h("EnemyHits");
        h.frames(2);
        Object& s = h.object(c.path);
        // The pose before the hit is kept because the expected move and turn are relative to it,
        // wherever the scene has placed the structure.
        const Vec3 p0 = s.transform().position();
        const Quat q0 = s.transform().rotation();
        auto* renderer = s.getComponentInChildren<MeshRenderer>();
        h.hit(hitName(c.hit), c.path, 2.f);
        EXPECT_EQ(s.tag(), c.tagAfter);
        EXPECT_EQ(s.getComponent<DestroyObjects_Script>() == nullptr, c.ruined);
        EXPECT_EQ(renderer->getColor("_Color") == Color(0.165f, 0.165f, 0.165f, 1.f), c.ruined);
        // Turns the world displacement into the axes the structure had before the hit. The
        // rotation afterwards would not do: with a tilt of 10 degrees, a straight drop of 0.9
        // would show about 0.16 sideways, far over the tolerance.
        const Vec3 moved = glm::inverse(q0) * (s.transform().position() - p0);
        EXPECT_NEAR(glm::distance(moved, c.moveLocal), 0.f, 1e-3f);
        // The turn stands on the right of q0, so it is applied about the structure's own axes and
        // not the world's.
        EXPECT_NEAR(angleBetween(s.transform().rotation(), q0 * fromEuler(c.turn)), 0.f, 0.05f);
        EXPECT_EQ(h.count("SmallExplosion(Clone)"), c.explosions);
        // A second hit finds no script: the ruin stays as it is.
        const Vec3 p1 = s.transform().position();
        h.hit(hitName('M'), c.path, 2.f);
        // Only ruins are checked. A structure that ignored enemy fire still has its script, and
        // this missile may well ruin and move it.
        if (c.ruined) {
            EXPECT_EQ(s.transform().position(), p1);
        }
    }
}

TEST(DestroyObjects, TwoRoundsOfOneShotInOneStepLeaveTwoExplosions) {
    // The pair of gun rounds strikes the tower in the same physics step: the script goes at
    // the end of that step, so both contacts reach it. It ruins the tower once and leaves
    // an explosion for each round.
    EnemyHarness h("EnemyHits");
    h.frames(2);
    Object& tower = h.object("Water_Tower");
    const Vec3 p0 = tower.transform().position();
    const Vec3 base = p0 - Vec3(2.1f, 0.f, 0.f);  // the face the rounds fly at
    h.hitTogether("Bullet(Clone)", {base + Vec3(0.f, 2.f, -0.6f), base + Vec3(0.f, 2.f, 0.6f)});
    EXPECT_EQ(h.count("SmallExplosion(Clone)"), 2);
    EXPECT_EQ(tower.tag(), "Finish");
    EXPECT_EQ(tower.getComponent<DestroyObjects_Script>(), nullptr);
    EXPECT_NEAR(tower.transform().position().y - p0.y, -0.9f, 1e-3f) << "it sank once";
}
