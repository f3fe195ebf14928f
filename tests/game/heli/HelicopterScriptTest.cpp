// The flight model and its touch/tilt input, driven through the real input path: fingers
// in the screen zones and the accelerometer, in a headless run of the fixture HeliFlight.
#include <gtest/gtest.h>

#include "HeliFlight.h"
#include "game/heli/SmoothFollow.h"
#include "game/heli/TouchTracker.h"
#include "game/weapons/Helicopter_Weapon_Script.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"

using namespace platform;

namespace {

using HelicopterTest = ::testing::Test;

// The phone is held in landscape: y about -0.5 g at rest.
constexpr Vec3 kRest{0.f, -0.5f, 0.f};

Vec3 pos(GameHarness& h) {
    return h.object("Corvane").transform().position();
}

}  // namespace

TEST_F(HelicopterTest, OnlyTheSelectedHelicopterFlies) {
    GameHarness h(heliFlight());
    h.frames(2);
    EXPECT_NE(h.world().find("Corvane"), nullptr);
    EXPECT_EQ(h.world().find("Mi24"), nullptr);  // deactivated itself
    EXPECT_EQ(h.world().findAllWithTag("Player").size(), 1u);
}

TEST_F(HelicopterTest, HeldZonesSetTheSpeedAlongTheNose) {
    struct Case {
        const char* zone;
        Vec4 (*rect)(int, int);
        float speed;  // along the nose
    };
    const Case cases[] = {{"forward", &zones::forward, 40.f},
                          {"backward", &zones::backward, -20.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        GameHarness h(heliFlight());
        h.object("Corvane").transform().setEulerAngles({0.f, 90.f, 0.f});  // nose along +x
        h.input().setAcceleration(kRest);
        h.frames(2);
        const Vec3 start = pos(h);
        h.input().fingerDown(1, h.centreOf(c.rect(h.W(), h.H())));
        h.frames(60);  // one second
        const Vec3 v = h.object("Corvane").getComponent<RigidBody>()->velocity();
        const Vec3 nose = h.object("Corvane").transform().forward();
        EXPECT_NEAR(glm::dot(v, nose), c.speed, 0.5f);
        const Vec3 moved = pos(h) - start;
        EXPECT_NEAR(moved.x, c.speed, 2.5f);
        EXPECT_NEAR(moved.y, 0.f, 1e-3f);  // height frozen, tilt neutral
    }
}

TEST_F(HelicopterTest, HoldingForwardForThreeSecondsCoversAbout120Metres) {
    GameHarness h(heliFlight());
    h.input().setAcceleration(kRest);
    h.frames(1);
    const Vec3 start = pos(h);
    h.input().fingerDown(4, h.centreOf(zones::forward(h.W(), h.H())));
    h.frames(180);
    h.input().fingerUp(4);
    h.frames(1);
    EXPECT_NEAR(glm::length(pos(h) - start), 120.f, 3.f);
}

TEST_F(HelicopterTest, NoFingerHoldsThePositionExactlyButStillTurns) {
    GameHarness h(heliFlight());
    h.input().setAcceleration(kRest);
    h.frames(1);
    h.input().fingerDown(1, h.centreOf(zones::forward(h.W(), h.H())));
    h.frames(30);
    h.input().fingerUp(1);
    h.frames(2);
    const Vec3 held = pos(h);
    const float yaw = h.object("Corvane").transform().eulerAngles().y;
    h.input().setAcceleration({0.2f, -0.5f, 0.f});  // tilt to turn right
    h.frames(60);
    EXPECT_EQ(pos(h), held);
    EXPECT_GT(deltaAngle(yaw, h.object("Corvane").transform().eulerAngles().y), 1.f);
}

TEST_F(HelicopterTest, YawFollowsTheXReadingAndALostRotor) {
    struct Case {
        const char* name;
        float x;
        bool main, tail;
        int sign;  // of the yaw rate
    };
    const Case cases[] = {{"tilt right", 0.1f, true, true, +1},
                          {"tilt left", -0.1f, true, true, -1},
                          {"neutral", 0.f, true, true, 0},
                          {"no tail rotor", 0.f, true, false, +1},
                          {"no main rotor", 0.f, false, true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h(heliFlight(1.f / 60.f, [&] {
            Helicopter_Script::main_Rotor_Active = c.main;
            Helicopter_Script::tail_Rotor_Active = c.tail;
        }));
        h.input().setAcceleration({c.x, -0.5f, 0.f});
        // The first frame's rotor speed of 0 leaves one step unbalanced; measure after it.
        h.frames(5);
        auto* body = h.object("Corvane").getComponent<RigidBody>();
        body->setAngularVelocity(Vec3(0.f));
        h.frames(15);
        const float rate = body->angularVelocity().y;
        if (c.sign == 0) {
            EXPECT_NEAR(rate, 0.f, 1e-3f);
        } else {
            EXPECT_GT(rate * static_cast<float>(c.sign), 0.01f);
        }
        // Main rotor force 22241.107 N at half speed over the tail rotor's 15000, less the
        // x reading times 7.5.
        EXPECT_NEAR(flightModel(h).tail_Rotor_Velocity, 22241.107f * 0.5f / 15000.f - c.x * 7.5f,
                    1e-5f);
    }
}

TEST_F(HelicopterTest, TiltClimbsOnlyWhileMovingInsideTheHeightBand) {
    struct Case {
        const char* name;
        float startY;
        float tiltY;  // reading; calibrated at -0.5
        float expectRise;
    };
    // SliderInput 0.2 -> (0.2 + 2) m/s; 1 s of physics steps.
    const Case cases[] = {{"climb", 30.f, -0.3f, 2.2f},
                          {"descend", 30.f, -0.7f, -2.2f},
                          {"above the band", 60.05f, -0.3f, 0.f},
                          {"below the band", 19.9f, -0.7f, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h(heliFlight());
        Object& heli = h.object("Corvane");
        heli.transform().setPosition({0.f, c.startY, 0.f});
        h.input().setAcceleration(kRest);
        h.frames(1);
        h.input().setAcceleration({0.f, c.tiltY, 0.f});
        h.input().fingerDown(1, h.centreOf(zones::forward(h.W(), h.H())));
        h.frames(1);
        const float y0 = heli.transform().position().y;
        h.frames(60);
        EXPECT_NEAR(heli.transform().position().y - y0, c.expectRise, 0.25f);
        if (c.expectRise == 0.f) {
            EXPECT_EQ(flightModel(h).VerticalTorqueMultiplier, 0.f);
        }
    }
}

TEST_F(HelicopterTest, PitchInputByDirectionAndHeightBand) {
    struct Case {
        const char* name;
        bool backward;
        float startY;
        float tiltY;  // reading; calibrated at -0.5
        float expectPitch;
        float expectRise;
    };
    // Forward: +-0.5 while the tilt climbs or descends inside the band, else 0. Backward: the
    // pitch input is -SliderInput wherever it flies; the climb keeps to the band as forward.
    const Case cases[] = {{"forward climb", false, 30.f, -0.3f, 0.5f, 2.2f},
                          {"forward descent", false, 30.f, -0.7f, -0.5f, -2.2f},
                          {"forward above the band", false, 60.05f, -0.3f, 0.f, 0.f},
                          {"backward climb", true, 30.f, -0.3f, -0.2f, 2.2f},
                          {"backward descent", true, 30.f, -0.7f, 0.2f, -2.2f},
                          {"backward above the band", true, 60.05f, -0.3f, -0.2f, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h(heliFlight());
        Object& heli = h.object("Corvane");
        heli.transform().setPosition({0.f, c.startY, 0.f});
        h.input().setAcceleration(kRest);
        h.frames(1);
        h.input().setAcceleration({0.f, c.tiltY, 0.f});
        const Vec4 zone = c.backward ? zones::backward(h.W(), h.H()) : zones::forward(h.W(), h.H());
        h.input().fingerDown(1, h.centreOf(zone));
        h.frames(1);
        const float y0 = heli.transform().position().y;
        h.frames(60);
        EXPECT_NEAR(flightModel(h).VerticalTorqueMultiplier, c.expectPitch, 1e-4f);
        EXPECT_NEAR(heli.transform().position().y - y0, c.expectRise, 0.25f);
        h.input().fingerUp(1);
        h.frames(1);
    }
}

TEST_F(HelicopterTest, AZeroYReadingKeepsTheSliderInput) {
    GameHarness h(heliFlight());
    h.input().setAcceleration(kRest);
    h.frames(1);
    h.input().setAcceleration({0.f, -0.3f, 0.f});
    h.frames(3);
    EXPECT_NEAR(flightModel(h).SliderInput, 0.2f, 1e-5f);
    h.input().setAcceleration({0.f, 0.f, 0.f});
    h.frames(3);
    EXPECT_NEAR(flightModel(h).SliderInput, 0.2f, 1e-5f);
    EXPECT_NEAR(h.object("main_Camera").getComponent<SmoothFollow>()->height, 0.2f * 20.f + 10.f,
                1e-4f);
}

TEST_F(HelicopterTest, TheEdgeOfTheAreaBlocksAndBackingOutFreesIt) {
    GameHarness h(heliFlight());
    Object& heli = h.object("Corvane");
    heli.transform().setPosition({0.f, 30.f, 601.f});  // nose +z, away from the centre
    h.input().setAcceleration(kRest);
    h.frames(1);
    auto* body = heli.getComponent<RigidBody>();
    auto* fence = h.object("BlockingFence").getComponent<MeshRenderer>();
    const Vec2 fwd = h.centreOf(zones::forward(h.W(), h.H()));
    const Vec2 back = h.centreOf(zones::backward(h.W(), h.H()));

    h.input().fingerDown(1, fwd);
    h.frames(10);
    EXPECT_TRUE(flightModel(h).ForwardBlock);
    EXPECT_EQ(body->drag(), 50.f);
    EXPECT_TRUE(fence->enabled());
    EXPECT_LT(heli.transform().position().z, 602.f);  // held at the edge
    h.input().fingerUp(1);
    h.frames(1);

    h.input().fingerDown(2, back);
    h.frames(3);
    EXPECT_EQ(body->drag(), 0.f);
    EXPECT_FALSE(fence->enabled());
    EXPECT_FALSE(flightModel(h).BackwardBlock);
    EXPECT_LT(heli.transform().position().z, 601.f);  // backing towards the centre
    h.input().fingerUp(2);
    h.frames(1);

    h.input().fingerDown(3, fwd);  // still outside: blocked again
    h.frames(2);
    EXPECT_TRUE(flightModel(h).ForwardBlock);
    EXPECT_EQ(body->drag(), 50.f);
    h.input().fingerUp(3);
    h.frames(1);

    h.input().fingerDown(4, back);
    h.frames(12);  // well inside now
    h.input().fingerUp(4);
    h.frames(1);
    h.input().fingerDown(5, fwd);
    h.frames(2);
    EXPECT_FALSE(flightModel(h).ForwardBlock);
    EXPECT_EQ(body->drag(), 0.f);
}

TEST_F(HelicopterTest, BackingOutsideWithoutAForwardBlockKeepsTheFence) {
    // Shown or hidden before, the fence stays as it was: only forward flight switches it.
    for (const bool shown : {true, false}) {
        GameHarness h(heliFlight());
        Object& heli = h.object("Corvane");
        heli.transform().setPosition({0.f, 30.f, -601.f});  // the tail points away from the centre
        h.input().setAcceleration(kRest);
        h.frames(1);
        auto* fence = h.object("BlockingFence").getComponent<MeshRenderer>();
        fence->setEnabled(shown);
        h.input().fingerDown(1, h.centreOf(zones::backward(h.W(), h.H())));
        h.frames(5);
        EXPECT_TRUE(flightModel(h).BackwardBlock) << shown;
        EXPECT_EQ(heli.getComponent<RigidBody>()->drag(), 50.f) << shown;
        EXPECT_EQ(fence->enabled(), shown);
        h.input().fingerUp(1);
        h.frames(1);
    }
}

TEST_F(HelicopterTest, TrackerBookkeeping) {
    GameHarness h(heliFlight());
    h.input().setAcceleration(kRest);
    h.frames(1);
    const Vec2 fwd = h.centreOf(zones::forward(h.W(), h.H()));
    const Vec2 back = h.centreOf(zones::backward(h.W(), h.H()));
    const Vec2 gun = h.centreOf(zones::gun(h.W(), h.H()));

    // Two fingers in the forward zone, one lifted: the flag drops for both.
    h.input().fingerDown(1, fwd);
    h.input().fingerDown(2, fwd + Vec2(5.f, 0.f));
    h.frames(1);
    EXPECT_TRUE(Helicopter_Script::moveForward);
    h.input().fingerUp(1);
    h.frames(3);
    EXPECT_FALSE(Helicopter_Script::moveForward);
    EXPECT_EQ(flightModel(h).trackers.size(), 1u);
    h.input().fingerUp(2);
    h.frames(1);

    // Two fingers on the gun: the remaining one raises the trigger again in its next Update.
    h.input().fingerDown(3, gun);
    h.input().fingerDown(4, gun);
    h.frames(1);
    Helicopter_Weapon_Script::fireBullets = true;
    h.input().fingerUp(3);
    h.frames(1);
    EXPECT_TRUE(Helicopter_Weapon_Script::fireBullets);
    h.input().fingerUp(4);
    h.frames(1);
    EXPECT_FALSE(Helicopter_Weapon_Script::fireBullets);

    // A tap within one frame: raised and cleared in the same frame step; the body never moves.
    const Vec3 before = pos(h);
    h.input().fingerDown(5, fwd);
    h.input().fingerUp(5);
    h.frames(1);
    EXPECT_FALSE(Helicopter_Script::moveForward);
    h.frames(5);
    EXPECT_EQ(pos(h), before);
    EXPECT_TRUE(flightModel(h).trackers.empty());

    // A cancelled touch ends in the next frame, when its finger is no longer reported.
    h.input().fingerDown(6, fwd);
    h.frames(1);
    h.input().fingerCancel(6);
    h.frames(1);
    EXPECT_TRUE(Helicopter_Script::moveForward);
    h.frames(1);
    EXPECT_FALSE(Helicopter_Script::moveForward);
    EXPECT_TRUE(flightModel(h).trackers.empty());

    // A reused finger id starts a new tracker and tests the zones afresh.
    h.input().fingerDown(7, back);
    h.frames(1);
    EXPECT_TRUE(Helicopter_Script::moveBackward);
    h.input().fingerUp(7);
    h.frames(1);
    h.input().fingerDown(7, fwd);
    h.frames(1);
    EXPECT_TRUE(Helicopter_Script::moveForward);
    EXPECT_FALSE(Helicopter_Script::moveBackward);

    // Forward and then backward with a second finger: both flags, the helicopter flies forward.
    h.input().fingerDown(8, back);
    h.frames(10);
    EXPECT_TRUE(Helicopter_Script::moveBackward);
    const Vec3 v = h.object("Corvane").getComponent<RigidBody>()->velocity();
    EXPECT_NEAR(glm::dot(v, h.object("Corvane").transform().forward()), 40.f, 0.5f);
}
