// The target list and the crosshair lock in a headless run of WeaponRange: the aim ray,
// one bubble pass per frame, the line of sight, the purge, and each kind of enemy leaving the
// list when it is destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WeaponRange.h"
#include "game/enemies/ConvoyTank.h"
#include "game/enemies/DestroyObjects_Script.h"
#include "game/enemies/EnemyHeliAI.h"
#include "game/enemies/Tank_APC_Script.h"
#include "game/enemies/Tank_ML_Script.h"
#include "game/enemies/Tank_N1_Script.h"
#include "platform/world/Collision.h"

using namespace platform;

namespace {

/// Puts a plain object where the camera sees it `dx` pixels right of screen point `at`,
/// 60 m away: above the field, in plain sight.
Object& placeOnScreen(GameHarness& h, const std::string& name, Vec2 at, float dx) {
    Camera& cam = *weapons(h).mCamera;
    Object& o = h.world().createObject(name);
    o.transform().setPosition(cam.screenToWorldPoint(Vec3(at.x + dx, at.y, 60.f)));
    return o;
}

}  // namespace

TEST(Targeting, TheListHoldsTheTargetsOfTheFirstFrameAndTheAimRayMeetsTheGround) {
    GameHarness h(weaponRange());
    h.frames(2);
    Helicopter_Weapon_Script& w = weapons(h);
    EXPECT_EQ(w.No_of_Targets, 3);
    EXPECT_EQ(w.TargetObjects.size(), 3u);
    EXPECT_EQ(w.HelicopterRank, 1);
    EXPECT_FLOAT_EQ(w.weapon_Fire_Delay, 0.1f);
    EXPECT_FLOAT_EQ(w.Bomb_Fire_Delay, 0.3f);
    ASSERT_TRUE(w.CrossHairTex && w.MissileCrossHairTex && w.HealthBarTex && w.HealthBarDotTex);
    // A target tagged later never joins.
    h.world().createObject("Late").setTag("target");
    h.frames(2);
    EXPECT_EQ(w.TargetObjects.size(), 3u);
    // The gun axis points down ahead: the aim point lies on the field or on the target
    // standing there, ahead of the nose.
    const Vec3 p = w.CrossHairTargetPos;
    EXPECT_GE(p.y, -0.01f);
    EXPECT_LE(p.y, 2.01f);
    EXPECT_GT(p.z, 100.f);
    const Vec3 s = w.mCamera->worldToScreenPoint(p);
    EXPECT_NEAR(w.CrossHairPos.x, s.x, 0.5f);
    EXPECT_NEAR(w.CrossHairPos.y, s.y, 0.5f);
    // Aimed at the sky the aim point stays where it was.
    w.raycastTransform->transform().setLocalEulerAngles({-30.f, 0.f, 0.f});
    h.frames(3);
    EXPECT_NEAR(glm::distance(w.CrossHairTargetPos, p), 0.f, 1.f);
}

TEST(Targeting, OnePassCarriesTheNearestToTheEndAndLocksIt) {
    struct Case {
        const char* what;
        std::vector<float> dx;   // screen distances from the crosshair, in list order
        int destroyed;           // entry removed before the pass, or -1
        std::vector<int> order;  // list after the pass, by original index
        int locked;              // original index, or -1: the earlier lock stays
        float distance;          // targetDistance after the pass (-1: unchanged)
        bool visible;
    };
    const Case cases[] = {
        {"three: 50, 10, 30", {50, 10, 30}, -1, {0, 2, 1}, 1, 10, true},
        {"equal distances: the later wins, no swap", {20, 20}, -1, {0, 1}, 1, 20, true},
        {"a single target", {40}, -1, {0}, 0, 40, true},
        {"an empty list", {}, -1, {}, -1, -1, false},
        {"a destroyed entry ends the pass after the purge", {30, 5, 60}, 1, {0, 2}, -1, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness h(weaponRange());
        h.frames(90);  // the chase camera settles
        Helicopter_Weapon_Script& w = weapons(h);
        const Vec2 at(640.f, 400.f);
        std::vector<Ref<Object>> made;
        for (size_t i = 0; i < c.dx.size(); ++i)
            made.emplace_back(&placeOnScreen(h, "T" + std::to_string(i), at, c.dx[i]));
        if (c.destroyed >= 0) h.world().remove(*made[static_cast<size_t>(c.destroyed)]);
        Object& earlier = h.world().createObject("EarlierLock");
        h.frame();  // the removal takes effect
        w.TargetObjects = made;
        Helicopter_Weapon_Script::target = &earlier;
        w.targetDistance = -1.f;
        w.TargetVisible = true;
        w.CrossHairPos = Vec3(at.x, at.y, 60.f);
        h.frame();

        std::vector<Object*> expect;
        for (int i : c.order) expect.push_back(made[static_cast<size_t>(i)].get());
        std::vector<Object*> got;
        for (auto& r : w.TargetObjects) got.push_back(r.get());
        EXPECT_EQ(got, expect);
        Object* locked = c.locked < 0 ? &earlier : made[static_cast<size_t>(c.locked)].get();
        EXPECT_EQ(Helicopter_Weapon_Script::target.get(), locked);
        EXPECT_NEAR(w.targetDistance, c.distance, 0.5f);
        EXPECT_EQ(w.TargetVisible, c.visible);
    }
}

TEST(Targeting, TerrainHidesATargetButABuildingDoesNot) {
    struct Case {
        const char* target;
        bool visible;
    };
    const Case cases[] = {
        {"TargetOpen", true}, {"TargetBehindHill", false}, {"TargetBehindBuilding", true}};
    GameHarness h(weaponRange());
    h.frames(90);
    Helicopter_Weapon_Script& w = weapons(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        w.TargetObjects = {&h.object(c.target)};
        h.frames(2);
        EXPECT_EQ(Helicopter_Weapon_Script::target.get(),
                  &h.object(c.target));  // locked all the same
        EXPECT_EQ(w.TargetVisible, c.visible);
    }
}

TEST(Targeting, ThePurgeDropsFinishedAndVanishedEntries) {
    GameHarness h(weaponRange());
    h.frames(2);
    Helicopter_Weapon_Script& w = weapons(h);
    Object& a = h.world().createObject("A");
    Object& b = h.world().createObject("B");
    Object& c = h.world().createObject("C");
    Object& d = h.world().createObject("D");
    w.TargetObjects = {&a, &b, &c, &d};
    b.setTag("Finish");
    c.setTag("Finish");  // two adjacent ones go in one purge
    h.world().remove(d);
    h.frame();
    w.UpdateTargetObjects();
    ASSERT_EQ(w.TargetObjects.size(), 1u);
    EXPECT_EQ(w.TargetObjects[0].get(), &a);
    EXPECT_EQ(w.No_of_Targets, 3);  // the count at the start never changes
}

TEST(Targeting, ThePassRunsEverySecondFrameWithFramesShorterThanItsPeriod) {
    struct Case {
        float dt;
        int passes;  // in 20 frames
    };
    // Each start sets the timer to 0 and the frame then adds its time: from 0.01 s up the
    // pass starts every frame, from 0.005 s every second frame.
    const Case cases[] = {{1.f / 60.f, 20}, {0.008f, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        GameHarness h(weaponRange(c.dt));
        h.frames(4);
        Helicopter_Weapon_Script& w = weapons(h);
        int passes = 0;
        for (int i = 0; i < 20; ++i) {
            // A pass swaps a far entry behind a near one: count the swaps back and forth.
            Object& nearOne = h.object("TargetOpen");
            Object& farOne = h.object("TargetBehindHill");
            w.TargetObjects = {&nearOne, &farOne};
            h.frame();
            if (w.TargetObjects[0].get() == &farOne) ++passes;
        }
        EXPECT_EQ(passes, c.passes);
    }
}

namespace {

struct LeaveCase {
    const char* kind;
    bool leaves;  // the destroyed target is off the list at once
};

const LeaveCase kLeaveCases[] = {
    {"Tank_APC_Script", true}, {"Tank_ML_Script", true},        {"Tank_N1_Script", true},
    {"EnemyHeliAI", true},     {"DestroyObjects_Script", true}, {"ConvoyTank (Destroyable)", true},
    {"ConvoyTank", false},
};

Script& addEnemy(Object& o, const std::string& kind) {
    if (kind == "Tank_APC_Script") return o.addComponent<Tank_APC_Script>();
    if (kind == "Tank_ML_Script") return o.addComponent<Tank_ML_Script>();
    if (kind == "Tank_N1_Script") return o.addComponent<Tank_N1_Script>();
    if (kind == "EnemyHeliAI") return o.addComponent<EnemyHeliAI>();
    if (kind == "DestroyObjects_Script") return o.addComponent<DestroyObjects_Script>();
    auto& convoy = o.addComponent<ConvoyTank>();
    convoy.Destroyable = kind == "ConvoyTank (Destroyable)";
    return convoy;
}

}  // namespace

// A target destroyed by a guided missile is retagged "Finish" and drops off the list in the
// same contact; only a convoy vehicle that is not Destroyable stays listed.
TEST(Targeting, ADestroyedEnemyLeavesTheListAtOnce) {
    for (const LeaveCase& c : kLeaveCases) {
        SCOPED_TRACE(c.kind);
        GameHarness h(weaponRange());
        Object& target = h.object("TargetOpen");
        Script& enemy = addEnemy(target, c.kind);
        h.frames(2);
        Helicopter_Weapon_Script& w = weapons(h);
        ASSERT_EQ(w.TargetObjects.size(), 3u);
        Object& missile = h.world().createObject("HomingMissilePrefab(Clone)");
        Collision hit;
        hit.other = missile.ref();
        enemy.onContactBegin(hit);
        EXPECT_EQ(target.tag(), "Finish");
        EXPECT_EQ(w.TargetObjects.size(), c.leaves ? 2u : 3u);
        const auto listed = std::count_if(w.TargetObjects.begin(), w.TargetObjects.end(),
                                          [&](const Ref<Object>& e) { return e.get() == &target; });
        EXPECT_EQ(listed, c.leaves ? 0 : 1);
    }
}
