// What the game relies on from bodies, contacts and queries: one small world per case.
#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/CapsuleCollider.h"
#include "tests/platform/physics/PhysicsTestWorld.h"

namespace platform::test {
namespace {

// One row of the parameterised test below. The name becomes part of the gtest test name, so it
// must be unique and hold letters and digits only. Whatever a case needs it builds in the world it
// is handed, so no row depends on another or on their order.
struct Case {
    const char* name;
    // Returns void because the ASSERT_ macros expand to a plain return. A failed ASSERT therefore
    // leaves only this function, and the world is still torn down normally by the test body.
    std::function<void(PhysicsTestWorld&)> run;
};

// One step lasts 0.02 s, so steps(100) is two seconds of simulated time. A last argument of false
// to box() leaves the object without a RigidBody, which makes it static scenery.
const Case kCases[] = {
    {"Drag50StopsFortyMetresPerSecondInOneStep",
     [](PhysicsTestWorld& w) {
         Object& o = w.box("Heli", Vec3(0, 10, 0), Vec3(1));
         auto& rb = *o.getComponent<RigidBody>();
         rb.setUseGravity(false);
         rb.setVelocity(Vec3(0, 0, 40));
         // Drag takes the share drag * dt of the velocity each step: 50 * 0.02 = 1, so the whole
         // 40 m/s goes in a single step.
         rb.setDrag(50.f);
         w.steps(1);
         EXPECT_LT(glm::length(rb.velocity()), 1e-4f);
         // At 40 m/s one step would cover 0.8 m. A z still at 0 shows that the drag is applied
         // before the velocity moves the body, not after.
         EXPECT_NEAR(o.transform().position().z, 0.f, 1e-3f);
     }},
    {"FrozenHeightSurvivesGravityLiftAndSetVelocity",
     [](PhysicsTestWorld& w) {
         w.box("Ground", Vec3(0, -0.5f, 0), Vec3(100, 1, 100), 1, false);
         Object& o = w.box("Heli", Vec3(0, 30, 0), Vec3(2, 1, 4), 1200);
         auto& rb = *o.getComponent<RigidBody>();
         // The freeze has to beat three things at once: gravity, a lift of 20000 N on 1200 kg
         // (about 16.7 m/s²), and an upward velocity written afresh before each step. That
         // velocity alone would climb 10 m over the 100 steps.
         rb.setConstraints(kFreezePositionY);
         for (int i = 0; i < 100; ++i) {
             rb.addRelativeForce(Vec3(0, 20000, 0));
             // The torque is about the y axis only, so the body yaws without tilting and the
             // relative force keeps pointing straight up. The check on the spin below shows that
             // freezing a position axis leaves rotation free.
             rb.addRelativeTorque(Vec3(0, 50, 0));
             rb.setVelocity(Vec3(3, 5, 10));  // a pitched nose: the y part must not climb
             w.steps(1);
         }
         EXPECT_FLOAT_EQ(o.transform().position().y, 30.f);
         EXPECT_GT(o.transform().position().z, 10.f);
         EXPECT_GT(std::fabs(rb.angularVelocity().y), 0.f);
         // From here no velocity is set, so the climb has to come from the body being free again
         // and the lift outweighing gravity.
         rb.releaseAllConstraints();
         for (int i = 0; i < 10; ++i) {
             rb.addRelativeForce(Vec3(0, 20000, 0));
             w.steps(1);
         }
         EXPECT_GT(o.transform().position().y, 30.f);  // lift wins once free
     }},
    {"KinematicBoxPushesDynamicBox",
     [](PhysicsTestWorld& w) {
         w.box("Ground", Vec3(0, -0.5f, 0), Vec3(100, 1, 100), 1, false);
         Object& pusher = w.box("Pusher", Vec3(-3, 0.5f, 0), Vec3(1));
         pusher.getComponent<RigidBody>()->setKinematic(true);
         Object& crate = w.box("Crate", Vec3(0, 0.5f, 0), Vec3(1));
         for (int i = 0; i < 150; ++i) {
             // A kinematic body is driven through its transform: 0.05 m a step is 2.5 m/s, from x
             // = -3 to 4.45 at i = 149. The simulation must take the pushing speed from this
             // movement, since no velocity is ever set.
             pusher.transform().setPosition(Vec3(-3 + 0.05f * i, 0.5f, 0));
             w.steps(1);
         }
         EXPECT_FLOAT_EQ(pusher.transform().position().x, -3 + 0.05f * 149);
         EXPECT_GT(crate.transform().position().x, 3.f);
         // Two unit boxes that just touch have their centres 1 m apart. The 0.9 leaves room for
         // 0.1 m of overlap while still proving that the crate was pushed ahead and not passed
         // through.
         EXPECT_GT(crate.transform().position().x, pusher.transform().position().x + 0.9f);
     }},
    {"ContactBeginsOnceWhileRestingAndEndsOnceWhenParted",
     [](PhysicsTestWorld& w) {
         Object& ground = w.box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20), 1, false);
         // The crate starts with its underside 0.1 m above the ground, so the contact begins
         // during the run and not at creation. Resting on for the remaining steps must not report
         // it again.
         Object& crate = w.box("Crate", Vec3(0, 0.6f, 0), Vec3(1));
         auto& g = ground.addComponent<Recorder>();
         auto& c = crate.addComponent<Recorder>();
         w.steps(100);
         EXPECT_EQ(g.count("begin", "Crate"), 1u);
         EXPECT_EQ(c.count("begin", "Ground"), 1u);
         EXPECT_EQ(c.count("end"), 0u);
         ASSERT_FALSE(c.log.empty());
         EXPECT_GE(c.log[0].contacts, 1u);
         // Each side gets the normal seen from its own end: it points towards the object that
         // receives the event, so the two recorders hold opposite signs for the same contact.
         EXPECT_GT(c.log[0].normal.y, 0.9f);  // from the ground towards the crate
         EXPECT_LT(g.log[0].normal.y, -0.9f);
         // Moving the transform of a dynamic body teleports it. The pair is found parted in the
         // next step, and the fall back from y = 5 fits into the following two seconds, which
         // gives the second begin.
         crate.transform().setPosition(Vec3(0, 5, 0));
         w.steps(1);
         EXPECT_EQ(c.count("end", "Ground"), 1u);
         EXPECT_EQ(g.count("end", "Crate"), 1u);
         w.steps(100);
         EXPECT_EQ(c.count("begin", "Ground"), 2u);
         EXPECT_EQ(c.count("end", "Ground"), 1u);
     }},
    {"OneOfTwoBodiesLeavesTheFence",
     [](PhysicsTestWorld& w) {
         Object& fence = w.box("Fence", Vec3(0, -0.5f, 0), Vec3(20, 1, 20), 1, false);
         Object& a = w.box("A", Vec3(-3, 0.5f, 0), Vec3(1));
         w.box("B", Vec3(3, 0.5f, 0), Vec3(1));
         auto& f = fence.addComponent<Recorder>();
         w.steps(50);
         EXPECT_EQ(f.count("begin"), 2u);
         // At 8 m/s, five steps lift A by well over half a metre, clear of the fence. B keeps
         // resting, so an end for B would mean that pairs sharing the fence are mixed up.
         a.getComponent<RigidBody>()->setVelocity(Vec3(0, 8, 0));
         w.steps(5);
         EXPECT_EQ(f.count("end", "A"), 1u);
         EXPECT_EQ(f.count("end", "B"), 0u);
     }},
    {"TriggerNeverPushesAndReportsEnterAndExit",
     [](PhysicsTestWorld& w) {
         Object& zone = w.box("Zone", Vec3(0, 5, 0), Vec3(4, 1, 4), 1, false);
         zone.getComponent<BoxCollider>()->setTrigger(true);
         auto& z = zone.addComponent<Recorder>();
         Object& ball = w.sphere("Ball", Vec3(0, 10, 0), 0.25f);
         auto& b = ball.addComponent<Recorder>();
         // Two seconds of free fall carry the ball from y = 10 through the zone (4.5 to 5.5) and
         // below zero. Any push from the zone would show as a late fall or a sideways drift.
         w.steps(100);
         EXPECT_LT(ball.transform().position().y, 0.f);  // fell straight through
         EXPECT_NEAR(ball.transform().position().x, 0.f, 1e-4f);
         EXPECT_EQ(z.count("enter", "Ball"), 1u);
         EXPECT_EQ(z.count("exit", "Ball"), 1u);
         EXPECT_EQ(b.count("enter", "Zone"), 1u);
         EXPECT_EQ(b.count("begin"), 0u);
         RaycastHit hit;
         EXPECT_FALSE(w.physics->raycast(Vec3(0, 20, 0), -kUp, hit, 14.f));  // queries skip it
     }},
    {"AimRayFromInsideTheHelicopterFindsWhatLiesAhead",
     [](PhysicsTestWorld& w) {
         Object& heli = w.box("Heli", Vec3(0, 20, 0), Vec3(2, 2, 6), 1200);
         heli.getComponent<RigidBody>()->setUseGravity(false);
         // The cabin has no RigidBody of its own, so its capsule belongs to the helicopter's body.
         // A ray starting inside must get past this collider as well as the box.
         Object& body = w.world.createObject("Cabin", &heli.transform());
         body.addComponent<CapsuleCollider>();
         Object& gun = w.world.createObject("Gun", &heli.transform());
         gun.transform().setLocalPosition(Vec3(0, 0, 1));
         w.box("Tank", Vec3(0, 20, 50), Vec3(4, 3, 6), 1, false);
         w.steps(1);
         RaycastHit hit;
         ASSERT_TRUE(
             w.physics->raycast(gun.transform().position(), gun.transform().forward(), hit));
         EXPECT_EQ(hit.object->name(), "Tank");
         // The gun sits at z = 1 and the tank's near face at 50 - 3 = 47, which leaves 46 m. The
         // helicopter's own nose at z = 3 would have given 2.
         EXPECT_NEAR(hit.distance, 46.f, 0.05f);
         EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
         // The chase camera's line of sight meets the helicopter from outside.
         ASSERT_TRUE(w.physics->linecast(Vec3(0, 21, -20), Vec3(0, 20, 50), hit));
         // The body is checked first because it may be null: scenery has none. It names the owner
         // of the RigidBody, so the answer is the same whether the ray met the box or the cabin's
         // capsule.
         ASSERT_TRUE(hit.body);
         EXPECT_EQ(hit.body->name(), "Heli");
         // An ignored tree is skipped even from outside.
         ASSERT_TRUE(w.physics->raycast(Vec3(0, 20, -20), kForward, hit, 1000.f, &heli));
         EXPECT_EQ(hit.object->name(), "Tank");
     }},
    {"APeekSeesTheSimulationAsTheLastStepLeftItAndBringsNothingIn",
     [](PhysicsTestWorld& w) {
         w.box("Ridge", Vec3(0, 0, 50), Vec3(20, 10, 2), 1, false);
         // The step brings the ridge into the simulation; without it the first peek would have
         // nothing to find.
         w.steps(1);
         RaycastHit hit;
         ASSERT_TRUE(w.physics->peekRaycast(Vec3(0, 0, 0), kForward, hit, 100.f));
         EXPECT_EQ(hit.object->name(), "Ridge");
         // A crate added after the step is not seen by a peek, however often it looks: it
         // is not brought into the simulation ahead of the next step.
         w.box("Crate", Vec3(0, 0, 20), Vec3(2, 2, 2), 1, false);
         for (int i = 0; i < 2; ++i) {
             ASSERT_TRUE(w.physics->peekRaycast(Vec3(0, 0, 0), kForward, hit, 100.f));
             EXPECT_EQ(hit.object->name(), "Ridge");
         }
         // The rules' own queries take it in, as ever.
         ASSERT_TRUE(w.physics->raycast(Vec3(0, 0, 0), kForward, hit, 100.f));
         EXPECT_EQ(hit.object->name(), "Crate");
         // The raycast above registered the crate without any step being run, so the same peek
         // that missed it before now finds it.
         ASSERT_TRUE(w.physics->peekRaycast(Vec3(0, 0, 0), kForward, hit, 100.f));
         EXPECT_EQ(hit.object->name(), "Crate");
     }},
    {"FastSmallSphereStopsAtThinWall",
     [](PhysicsTestWorld& w) {
         Object& wall = w.box("Wall", Vec3(0, 0, 30), Vec3(4, 4, 0.5f), 1, false);
         auto& wr = wall.addComponent<Recorder>();
         Object& shot = w.sphere("Bullet(Clone)", Vec3(0, 0, 0), 0.05f);
         shot.getComponent<RigidBody>()->setUseGravity(false);
         // 300 m/s is 6 m a step, twelve times the wall's thickness, so the path between two
         // positions has to be swept. Ten steps would carry an unstopped shot to z = 60.
         shot.getComponent<RigidBody>()->setVelocity(Vec3(0, 0, 300));
         w.steps(10);
         EXPECT_LT(shot.transform().position().z, 30.f);
         EXPECT_EQ(wr.count("begin", "Bullet(Clone)"), 1u);
         // And at a body as thin, which moves.
         Object& target = w.box("Target", Vec3(5, 0, 30), Vec3(2, 2, 0.5f), 500);
         target.getComponent<RigidBody>()->setUseGravity(false);
         Object& shot2 = w.sphere("Shot2", Vec3(5, 0, 0), 0.05f);
         shot2.getComponent<RigidBody>()->setUseGravity(false);
         shot2.getComponent<RigidBody>()->setVelocity(Vec3(0, 0, 300));
         w.steps(10);
         // The hit may push the target along, so the shot is compared with where the target is now
         // and not with its starting z of 30.
         EXPECT_LT(shot2.transform().position().z, target.transform().position().z);
     }},
    {"BodiesOfOneCollisionGroupPassThroughEachOther",
     [](PhysicsTestWorld& w) {
         // Two rounds of one salvo overlapping at the muzzles, a third of no group with them.
         Object& a = w.sphere("RoundA", Vec3(0, 0, 0), 0.1f);
         Object& b = w.sphere("RoundB", Vec3(0.15f, 0, 0), 0.1f);
         // Neighbours overlap by 0.05 m (centres 0.15 apart, radii summing to 0.2), while RoundA
         // and the stone are 0.3 apart and do not touch. Only RoundB could therefore push RoundA,
         // which is why its position can be compared exactly.
         Object& c = w.sphere("Stone", Vec3(0.3f, 0, 0), 0.1f);
         for (Object* o : {&a, &b, &c}) o->getComponent<RigidBody>()->setUseGravity(false);
         a.getComponent<RigidBody>()->setCollisionGroup(1);
         b.getComponent<RigidBody>()->setCollisionGroup(1);
         auto& ra = a.addComponent<Recorder>();
         auto& rb = b.addComponent<Recorder>();
         w.steps(3);
         EXPECT_EQ(ra.count("begin", "RoundB"), 0u);
         EXPECT_EQ(a.transform().position(), Vec3(0, 0, 0));  // not pushed apart either
         EXPECT_EQ(rb.count("begin", "Stone"), 1u);           // group 0 touches everything
     }},
    {"ExplosionPushesWithinRadiusOnlyStrongerNearer",
     [](PhysicsTestWorld& w) {
         std::vector<Object*> bodies;
         for (float d : {2.f, 6.f, 12.f}) {
             bodies.push_back(&w.box("B" + std::to_string(int(d)), Vec3(d, 0, 0), Vec3(0.5f), 1));
             bodies.back()->getComponent<RigidBody>()->setUseGravity(false);
         }
         for (Object* o : bodies)
             o->getComponent<RigidBody>()->addExplosionForce(100.f, Vec3(0), 10.f, 0.f);
         w.steps(1);
         const float v0 = bodies[0]->getComponent<RigidBody>()->velocity().x;
         const float v1 = bodies[1]->getComponent<RigidBody>()->velocity().x;
         // The distance runs to the body's centre, not its surface: at 2 m the force is 100 * (1 -
         // 0.2) = 80 N, giving 1.6 m/s, and at 6 m it is 40 N, giving 0.8 m/s. The third body, at
         // 12 m, lies outside the radius of 10.
         EXPECT_NEAR(v0, 100.f * 0.8f * 0.02f, 1e-3f);  // F(1 - d/R) for one step, 1 kg
         EXPECT_NEAR(v1, 100.f * 0.4f * 0.02f, 1e-3f);
         EXPECT_EQ(glm::length(bodies[2]->getComponent<RigidBody>()->velocity()), 0.f);
         // The upward modifier lowers the centre: the push gains an upward part.
         auto& rb = *bodies[1]->getComponent<RigidBody>();
         rb.setVelocity(Vec3(0));
         rb.addExplosionForce(100.f, Vec3(0), 10.f, 3.f);
         w.steps(1);
         EXPECT_GT(rb.velocity().y, 0.f);
     }},
    {"HeightfieldRayHitsAtTerrainHeight",
     [](PhysicsTestWorld& w) {
         const Heightmap hm = hills(33, 2.f);
         w.terrain("Hills", hm, Vec3(-10, 1, 5));
         w.steps(1);
         for (Vec3 p : {Vec3(0.3f, 0, 10.7f), Vec3(20.1f, 0, 33.3f), Vec3(41.f, 0, 60.5f)}) {
             RaycastHit hit;
             ASSERT_TRUE(w.physics->raycast(Vec3(p.x, 100, p.z), -kUp, hit));
             EXPECT_EQ(hit.object->tag(), "Terrain");
             // heightAt takes coordinates local to the terrain, so its position is subtracted: x -
             // (-10) and z - 5. The y offset of 1 is added to the result.
             EXPECT_NEAR(hit.point.y, 1.f + hm.heightAt(p.x + 10.f, p.z - 5.f), 2e-3f) << p.x;
             EXPECT_GT(hit.normal.y, 0.f);
         }
         RaycastHit miss;
         EXPECT_FALSE(w.physics->raycast(Vec3(-20, 100, 0), -kUp, miss));  // beside the grid
     }},
    {"RemovingAnObjectInItsOwnContactEvent",
     [](PhysicsTestWorld& w) {
         Object& ground = w.box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20), 1, false);
         ground.addComponent<Recorder>();
         Object& bomb = w.sphere("Bomb(Clone)", Vec3(0, 2, 0), 0.3f);
         bomb.addComponent<Recorder>().removeSelfOnBegin = true;
         // A second script on the removed object still hears the contact of that step.
         std::vector<Recorder::Entry> second;
         bomb.addComponent<Recorder>().onEvent = [&](const Recorder::Entry& e) {
             second.push_back(e);
         };
         // Same height and radius as the bomb, so both land in the same step. The ground's removal
         // is then asked while the bomb's contact with it also has to be delivered.
         Object& rock = w.sphere("Rock", Vec3(3, 2, 0), 0.3f);
         auto& r = rock.addComponent<Recorder>();
         r.removeOtherOnBegin = true;  // removes the ground!
         w.steps(100);
         EXPECT_EQ(w.world.find("Bomb(Clone)"), nullptr);
         ASSERT_EQ(second.size(), 1u);
         EXPECT_EQ(second[0].what, "begin");
         EXPECT_EQ(second[0].other, "Ground");
         EXPECT_EQ(r.count("end", "Ground"), 1u) << "a removed partner ends the pair";
         EXPECT_EQ(w.world.find("Ground"), nullptr);
         EXPECT_LT(rock.transform().position().y, 0.f);  // falls on through
         // Only the rock's collider is left: bomb and ground must take theirs out of the physics
         // when they go.
         EXPECT_EQ(w.physics->colliderCount(), 1u);
     }},
    {"EveryContactOfTheStepReachesAnObjectWhoseRemovalWasAsked",
     [](PhysicsTestWorld& w) {
         // A ball that touches two walls in its first step and asks for its removal at the
         // first contact: both contacts still reach all its scripts and both walls.
         Object& left = w.box("Left", Vec3(-1.f, 0, 0), Vec3(1, 4, 4), 1, false);
         Object& right = w.box("Right", Vec3(1.f, 0, 0), Vec3(1, 4, 4), 1, false);
         auto& l = left.addComponent<Recorder>();
         auto& rr = right.addComponent<Recorder>();
         // The walls' inner faces are at x = -0.5 and 0.5, so a radius of 0.55 overlaps both by
         // 0.05 from the start and guarantees two contacts in one step.
         Object& ball = w.sphere("Ball", Vec3(0, 0, 0), 0.55f);
         ball.getComponent<RigidBody>()->setUseGravity(false);
         // The plain reference dangles once the step has removed the ball. This handle turns false
         // instead and can be asked afterwards.
         Ref<Object> ballRef(&ball);
         auto& first = ball.addComponent<Recorder>();
         first.removeSelfOnBegin = true;
         auto& second = ball.addComponent<Recorder>();
         // The recorders on the ball are destroyed with it, so their entries are copied out into
         // these locals while the step runs.
         std::vector<Recorder::Entry> firstLog, secondLog;
         first.onEvent = [&](const Recorder::Entry& e) { firstLog.push_back(e); };
         second.onEvent = [&](const Recorder::Entry& e) { secondLog.push_back(e); };
         w.steps(1);
         EXPECT_FALSE(ballRef) << "removed at the end of the step";
         for (auto* log : {&firstLog, &secondLog}) {
             ASSERT_EQ(log->size(), 2u);
             EXPECT_EQ((*log)[0].what, "begin");
             EXPECT_EQ((*log)[1].what, "begin");
             EXPECT_NE((*log)[0].other, (*log)[1].other) << "one from each wall";
         }
         EXPECT_EQ(l.count("begin", "Ball"), 1u);
         EXPECT_EQ(rr.count("begin", "Ball"), 1u);
         EXPECT_EQ(l.count("end", "Ball"), 1u) << "and each wall hears it go";
         EXPECT_EQ(rr.count("end", "Ball"), 1u);
     }},
    {"ALeavingColliderEndsItsContactsAndTriggersAtOnce",
     [](PhysicsTestWorld& w) {
         Object& fence = w.box("Fence", Vec3(0, -0.5f, 0), Vec3(20, 1, 20), 1, false);
         auto& f = fence.addComponent<Recorder>();
         Object& zone = w.box("Zone", Vec3(0, 5, 0), Vec3(4, 2, 4), 1, false);
         zone.getComponent<BoxCollider>()->setTrigger(true);
         auto& z = zone.addComponent<Recorder>();
         Object& crate = w.box("Crate", Vec3(-3, 0.5f, 0), Vec3(1));  // rests on the fence
         Object& round = w.sphere("Round", Vec3(0, 5, 0), 0.2f);      // hangs inside the zone
         round.getComponent<RigidBody>()->setUseGravity(false);
         Object& pebble = w.sphere("Pebble", Vec3(3, 0.2f, 0), 0.2f);  // rests on the fence
         auto& p = pebble.addComponent<Recorder>();
         w.steps(20);
         // Crate and pebble. The starting contacts are asserted because an end can only be
         // expected of a pair that has begun.
         ASSERT_EQ(f.count("begin"), 2u);
         ASSERT_EQ(z.count("enter", "Round"), 1u);
         // Removed objects: their partners hear the end in the step they go.
         w.world.remove(crate);
         // Removal is carried out during the step, so crate and round must not be touched after
         // it. Switching a collider off, further down, reports with no step in between.
         w.world.remove(round);
         w.steps(1);
         EXPECT_EQ(f.count("end", "Crate"), 1u);
         EXPECT_EQ(z.count("exit", "Round"), 1u);
         // A collider switched off on an object that stays: both sides hear it, at once.
         pebble.getComponent<SphereCollider>()->setEnabled(false);
         EXPECT_EQ(f.count("end", "Pebble"), 1u);
         EXPECT_EQ(p.count("end", "Fence"), 1u);
         w.steps(5);
         EXPECT_EQ(f.count("end"), 2u) << "each once";
         EXPECT_EQ(z.count("exit"), 1u);
     }},
    {"ChildCollidersFormOneBodyAndTellItsOwner",
     [](PhysicsTestWorld& w) {
         w.box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20), 1, false);
         // The tank has a body but no collider of its own; its shape is made up entirely of the
         // two tracks below it.
         Object& tank = w.world.createObject("Tank");
         tank.transform().setPosition(Vec3(0, 3, 0));
         tank.addComponent<RigidBody>().setMass(100);
         auto& owner = tank.addComponent<Recorder>();
         for (float x : {-1.5f, 1.5f}) {
             Object& track = w.world.createObject("Track", &tank.transform());
             track.transform().setLocalPosition(Vec3(x, 0, 0));
             track.addComponent<BoxCollider>().setSize(Vec3(1, 1, 4));
         }
         w.steps(100);
         EXPECT_NEAR(tank.transform().position().y, 0.5f, 0.05f);  // resting on both tracks
         // The colliders sit on the children, yet the events reach the recorder on the object that
         // owns the body, one begin for each pair of colliders.
         EXPECT_EQ(owner.count("begin", "Ground"), 2u);            // once per track pair
         EXPECT_EQ(w.physics->bodyCount(), 1u);
         // The sphere reaches down to y = -0.1, just into the ground, and in x only to 0.9, far
         // from the other track, whose inner edge is at -1.
         const auto found = w.physics->overlapSphere(Vec3(1.5f, 0.5f, 0), 0.6f);
         ASSERT_EQ(found.size(), 2u);  // one track and the ground, in registration order
         EXPECT_EQ(found[0]->object().name(), "Ground");
         EXPECT_EQ(found[1]->object().name(), "Track");
     }},
    {"BodiesComeAndGoAtRunTime",
     [](PhysicsTestWorld& w) {
         w.box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20), 1, false);
         Object& wreck = w.box("Wreck", Vec3(0, 5, 0), Vec3(1), 1, false);  // static so far
         w.steps(20);
         EXPECT_FLOAT_EQ(wreck.transform().position().y, 5.f);
         wreck.addComponent<RigidBody>();
         w.steps(100);
         EXPECT_NEAR(wreck.transform().position().y, 0.5f, 0.05f);
         wreck.setActive(false);
         // Deactivating takes the body out at once, without a step. The ray that follows passes
         // through the place where the wreck was lying.
         EXPECT_EQ(w.physics->bodyCount(), 0u);
         RaycastHit hit;
         ASSERT_TRUE(w.physics->raycast(Vec3(0, 10, 0), -kUp, hit));
         EXPECT_EQ(hit.object->name(), "Ground");
         wreck.transform().setPosition(Vec3(0, 3, 0));
         wreck.setActive(true);
         w.steps(100);
         EXPECT_NEAR(wreck.transform().position().y, 0.5f, 0.05f);
         w.world.remove(*wreck.getComponent<RigidBody>());
         // The component's removal takes effect with this step. Only then is the wreck raised, so
         // the 20 steps at y = 3 test an object without a body; a dynamic one would fall visibly
         // in those 0.4 s.
         w.steps(1);
         wreck.transform().setPosition(Vec3(0, 3, 0));
         w.steps(20);
         EXPECT_FLOAT_EQ(wreck.transform().position().y, 3.f);  // static again
     }},
};

class PhysicsSemantics : public ::testing::TestWithParam<Case> {};

// The world is local to the test body, so each case starts with an empty one and all its objects
// are gone before the next case runs.
TEST_P(PhysicsSemantics, Holds) {
    PhysicsTestWorld w;
    GetParam().run(w);
}

// Without this name function gtest would number the cases; with it a single one can be picked by
// name in a filter.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsSemantics, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::test
