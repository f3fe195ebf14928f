// The flight model and its touch zones against the game's design figures: zone rectangles
// in fractions of the screen (tested at their edges, on two screens), self-levelling below
// 80 degrees of tilt, lift only with the ground at most 100 m below.
#include <gtest/gtest.h>

#include <cmath>

#include "HeliFlight.h"
#include "game/weapons/Helicopter_Weapon_Script.h"
#include "platform/physics/RigidBody.h"

using namespace platform;

namespace {

struct Flags {
    bool forward, backward, gun, rockets;
    bool operator==(const Flags&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Flags& f) {
    return o << "forward " << f.forward << " backward " << f.backward << " gun " << f.gun
             << " rockets " << f.rockets;
}

}  // namespace

TEST(TouchZones, AFirstTouchRaisesTheFlagsOfTheZonesAroundIt) {
    struct Case {
        const char* where;
        float x, y;  // a point from the top-left, in fractions: x of W, y of H or W as named
        bool yOfW;   // y measured as H - y*W (zones placed from the bottom by W)
        Flags flags;
    };
    // Points a hair inside and outside the zones' edges. Fractions of W for the square sides.
    const float e = 0.002f;
    const Case cases[] = {
        {"forward, top-left corner", 0.05f + e, 0.78f + e, false, {true, false, false, false}},
        // The drawn buttons press too: the forward button reaches left of and above its
        // zone, the backward button above its zone.
        {"forward, on its button left of the zone",
         0.05f - e,
         0.85f,
         false,
         {true, false, false, false}},
        {"forward, on its button above the zone",
         0.10f,
         0.78f - e,
         false,
         {true, false, false, false}},
        {"forward, left of its button", 0.04f - e, 0.85f, false, {false, false, false, false}},
        {"forward, above its button", 0.10f, 0.14f + e, true, {false, false, false, false}},
        {"forward, just inside its right edge",
         0.18f - e,
         0.80f,
         false,
         {true, false, false, false}},
        {"forward, just right of it", 0.18f + e, 0.80f, false, {false, false, false, false}},
        // 0.78 H + 0.13 W is below the bottom of a 16:9 screen: the bottom row is inside.
        {"forward, the bottom row", 0.10f, 0.999f, false, {true, false, false, false}},
        {"backward, top-left corner", 0.2f + e, 0.82f + e, false, {false, true, false, false}},
        {"backward, on its button above the zone",
         0.25f,
         0.82f - e,
         false,
         {false, true, false, false}},
        {"backward, above its button", 0.25f, 0.11f + e, true, {false, false, false, false}},
        {"backward, right of it", 0.3f + e, 0.9f, false, {false, false, false, false}},
        {"gun, its middle", 0.92f, 0.06f, true, {false, false, true, false}},
        {"gun, above it", 0.92f, 0.11f + e, true, {false, false, false, false}},
        {"gun, left of it", 0.87f - e, 0.06f, true, {false, false, false, false}},
        {"rockets, its middle", 0.79f, 0.06f, true, {false, false, false, true}},
        {"rockets, right of it", 0.84f + e, 0.06f, true, {false, false, false, false}},
        {"between rockets and gun", 0.855f, 0.06f, true, {false, false, false, false}},
        {"the middle of the screen", 0.5f, 0.5f, false, {false, false, false, false}},
    };
    for (const auto& [W, H] : {std::pair{1280, 720}, {1920, 1080}}) {
        GameRun run = heliFlight();
        run.width = W;
        run.height = H;
        GameHarness h(run);
        h.frames(2);
        int finger = 1;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.where) + " on " + std::to_string(W) + "x" +
                         std::to_string(H));
            const float px = c.x * W;
            const float pyTop = c.yOfW ? H - c.y * W : c.y * H;
            h.input().fingerDown(finger, {px, static_cast<float>(H) - pyTop});
            h.frame();
            const Flags seen{Helicopter_Script::moveForward, Helicopter_Script::moveBackward,
                             Helicopter_Weapon_Script::fireBullets,
                             Helicopter_Weapon_Script::fireRockets};
            EXPECT_EQ(seen, c.flags);
            h.input().fingerUp(finger++);
            h.frame();
            Helicopter_Weapon_Script::fireBullets = Helicopter_Weapon_Script::fireRockets = false;
        }
    }
}

// Hovering, the main rotor turns the body back to level (pitch and roll 0, the yaw kept)
// by the factor dt x 0.5 x 2 per physics step, while up is within 80 degrees of world up;
// tipped further it is left alone.
TEST(FlightModel, LevelsItselfWhenTippedLessThanEightyDegrees) {
    struct Case {
        float roll;
        float after;  // the largest roll left after one second
        float atLeast;
    } cases[] = {{30.f, 12.f, 0.f}, {-50.f, 20.f, 0.f}, {85.f, 90.f, 80.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        GameHarness h(heliFlight());
        h.frames(3);
        Transform& t = h.object("Corvane").transform();
        t.setRotation(fromEuler(0.f, 0.f, c.roll));
        h.object("Corvane").getComponent<RigidBody>()->setAngularVelocity(Vec3(0.f));
        h.frames(60);
        const float tilt = angleBetween(kUp, t.up());
        EXPECT_LT(tilt, c.after);
        EXPECT_GE(tilt, c.atLeast);
    }
}

// Lift acts along the body's up axis. Rolled and flying forward, its sideways part pushes
// the helicopter off its straight line, which the frozen height does not hide: with the
// ground 30 m below it does, with the ground 150 m below there is no lift.
TEST(FlightModel, LiftsOnlyWithTheGroundAtMostAHundredMetresBelow) {
    struct Case {
        float height;  // above the fixture's ground (its top at y = 0)
        bool lift;
    } cases[] = {{30.f, true}, {150.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        GameHarness h(heliFlight());
        Transform& t = h.object("Corvane").transform();
        t.setPosition({0.f, c.height, 0.f});
        h.frames(3);
        const float startX = t.position().x;
        h.input().fingerDown(1, h.centreOf(zones::forward(h.W(), h.H())));
        for (int i = 0; i < 30; ++i) {
            t.setRotation(fromEuler(0.f, 0.f, 40.f));  // held rolled against the levelling
            h.frame();
        }
        const float sideways = std::abs(t.position().x - startX);
        if (c.lift)
            EXPECT_GT(sideways, 0.02f);
        else
            EXPECT_LT(sideways, 1e-3f);
        h.input().fingerUp(1);
        h.frame();
    }
}

// The flight model's figures as designed, on a freshly made script (values a scene does
// not set) and after the first frame (the ones the first frame sets).
TEST(FlightModel, StartsWithTheDesignedFigures) {
    Helicopter_Script fresh;
    struct Case {
        const char* field;
        float value, expected;
    } cases[] = {
        {"max_Rotor_Force", fresh.max_Rotor_Force, 22241.107f},
        {"max_Rotor_Velocity", Helicopter_Script::max_Rotor_Velocity, 7200.f},
        {"rotor_Velocity", fresh.rotor_Velocity, 0.f},
        {"max_tail_Rotor_Force", fresh.max_tail_Rotor_Force, 15000.f},
        {"max_Tail_Rotor_Velocity", fresh.max_Tail_Rotor_Velocity, 2200.f},
        {"forward_Rotor_Torque_Multiplier", fresh.forward_Rotor_Torque_Multiplier, 0.5f},
        {"sideways_Rotor_Torque_Multiplier", fresh.sideways_Rotor_Torque_Multiplier, 0.5f},
        {"range", static_cast<float>(fresh.range), 600.f},
        {"HorizontalTorqueMultiplier", fresh.HorizontalTorqueMultiplier, 0.6f},
        {"MinimumHeight", fresh.MinimumHeight, 20.f},
        {"MaximumHeight", fresh.MaximumHeight, 60.f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.value, c.expected) << c.field;

    GameHarness h(heliFlight());
    h.frames(2);
    EXPECT_FLOAT_EQ(flightModel(h).HorizontalTorqueMultiplier, 7.5f) << "set on the first frame";
    EXPECT_FLOAT_EQ(flightModel(h).rotor_Velocity, 0.5f) << "from the end of the first frame on";
}
