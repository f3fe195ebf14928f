// The seeker, a missile no weapon fires: at ignition it takes the nearest object tagged
// "target" (of equal distances the first found), flies at 300 m/s at its origin, passes
// through whatever is not a target and bursts on the target, taking its separate part
// with it.
#include <gtest/gtest.h>

#include <string>

#include "WeaponRange.h"
#include "game/weapons/HomingMissile.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;

namespace {

struct Seeker {
    Object* missile;
    Object* part;
    HomingMissile* script;
};

Seeker launch(GameHarness& h, Vec3 at, Quat rotation) {
    Object& m = h.world().createObject("Seeker");
    m.transform().setPosition(at);
    m.transform().setRotation(rotation);
    auto& body = m.addComponent<RigidBody>();
    body.setUseGravity(false);
    body.setMass(20.f);
    body.setContinuous(true);
    m.addComponent<SphereCollider>().setRadius(0.3f);
    Object& part = h.world().createObject("SeekerPart");
    auto& s = m.addComponent<HomingMissile>();
    s.fuseDelay = 0.1f;
    s.missileMod = Ref<Object>(&part);
    h.world().runCreationSteps();
    return {&m, &part, &s};
}

struct PickCase {
    const char* what;
    Vec3 from;
    const char* picks;
};

class SeekerPick : public ::testing::TestWithParam<PickCase> {};

// The targets stand at (0, 1, 170), (-60, 1, 175) and (60, 1, 175); the seeker starts
// high above them, its nose up, so it turns a while before it comes down.
const PickCase kPickCases[] = {
    {"above the open one", {0.f, 120.f, 170.f}, "TargetOpen"},
    {"above the one behind the hill", {-60.f, 120.f, 175.f}, "TargetBehindHill"},
    {"nearer the building's", {40.f, 120.f, 175.f}, "TargetBehindBuilding"},
    // Far beyond them on the middle line the two outer ones are equally near, and nearer
    // than the open one: the one the scene lists first.
    {"as near the two outer ones: the first found", {0.f, 120.f, 1000.f}, "TargetBehindHill"},
};

TEST_P(SeekerPick, TakesTheNearestTargetAndBurstsOnIt) {
    const PickCase& c = GetParam();
    GameHarness h(weaponRange(0.02f));
    h.frames(2);
    Seeker s = launch(h, c.from, fromEuler(-90.f, 0.f, 0.f));
    const Ref<Object> missile(s.missile), part(s.part);
    for (int i = 0; i < 20 && !s.script->target; ++i) h.frame();
    ASSERT_TRUE(s.script->target) << c.what;
    EXPECT_EQ(s.script->target->name(), c.picks) << c.what;
    h.frames(2);
    ASSERT_TRUE(missile);
    EXPECT_NEAR(glm::length(s.missile->getComponent<RigidBody>()->velocity()), 300.f, 1.f);
    for (int i = 0; i < 300 && missile; ++i) h.frame();
    EXPECT_FALSE(missile) << c.what << ": never burst";
    EXPECT_FALSE(part) << "its separate part goes with it";
}

INSTANTIATE_TEST_SUITE_P(Cases, SeekerPick, ::testing::ValuesIn(kPickCases));

TEST(SeekerMissile, PassesThroughWhatIsNoTarget) {
    GameHarness h(weaponRange(0.02f));
    h.frames(2);
    for (Object* o : h.world().findAllWithTag("target")) o->setTag("Untagged");
    // Nothing to seek: it drifts down onto the ground and lies there.
    Seeker s = launch(h, {200.f, 0.2f, -200.f}, fromEuler(90.f, 0.f, 0.f));
    const Ref<Object> missile(s.missile), part(s.part);
    h.frames(30);
    EXPECT_FALSE(s.script->target);
    EXPECT_TRUE(missile) << "it burst on the ground";
    EXPECT_TRUE(part);
}

}  // namespace
