// The world conventions every game script leans on: which way a positive angle turns,
// what Euler angles read back as, and that turning and moving never overshoot.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Random.h"

using namespace platform;

namespace {

// Compares axis by axis, so tol bounds each component and not the distance between the points.
void expectVec(const Vec3& a, const Vec3& b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Two quaternions for the same rotation may differ in sign.
void expectSameRotation(const Quat& a, const Quat& b, float tol, const std::string& what) {
    // The tolerance is in degrees, the unit angleBetween answers in, so a and -a count as equal
    // here while a comparison of components would reject them.
    EXPECT_LT(angleBetween(a, b), tol)
        << what << ": " << a.x << " " << a.y << " " << a.z << " " << a.w << " vs " << b.x << " "
        << b.y << " " << b.z << " " << b.w;
}

}  // namespace

// Each case turns one local axis by the Euler angles and names where it must end up. The cases
// with two angles pin the order: with {90, 90, 0}, pitch first sends +z to -y, and the yaw about y
// then leaves it there; yaw first would give another direction.
TEST(Conventions, AxesAndSignsOfEulerTurns) {
    struct Case {
        Vec3 euler;
        Vec3 local;
        Vec3 world;
        const char* why;
    } cases[] = {
        {{0, 90, 0}, kForward, kRight, "positive yaw turns +z towards +x (clockwise from above)"},
        {{0, -90, 0}, kForward, -kRight, "negative yaw turns +z towards -x"},
        {{90, 0, 0}, kForward, -kUp, "positive pitch puts the nose down"},
        {{-30, 0, 0},
         kForward,
         {0, std::sin(glm::radians(30.f)), std::cos(glm::radians(30.f))},
         "negative pitch climbs"},
        {{0, 0, 90}, kRight, kUp, "positive roll lifts +x towards +y"},
        // Roll first, then pitch, then yaw: the rolled right wing ends up pointing up, and the
        // yaw then has no effect on it.
        {{0, 90, 90}, kRight, kUp, "roll is applied before yaw"},
        {{90, 90, 0}, kForward, -kUp, "pitch before yaw: a dive stays a dive after the yaw"},
        {{0, 90, 0}, kUp, kUp, "yaw leaves up alone"},
    };
    for (const Case& c : cases) expectVec(fromEuler(c.euler) * c.local, c.world, 1e-5f, c.why);
}

// Read-back angles lie in [0, 360), so negative input comes back shifted: {-45, 200, -170} reads
// as {315, 200, 190}. At pitch 90 the yaw takes up the roll by subtraction, 30 - 10 = 20, and at
// pitch -90 by addition, 30 + 10 = 40.
TEST(Conventions, EulerAnglesReadBackInRangeAndRoundTrip) {
    struct Case {
        Vec3 in;
        Vec3 out;  // what the angles read back as
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 725, 0}, {0, 5, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-45, 200, -170}, {315, 200, 190}},
        {{89, 45, 10}, {89, 45, 10}},
        {{-89.9f, 10, 20}, {270.1f, 10, 20}},
        // Straight up or down, yaw and roll turn about one axis: all of it reads as yaw.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 10}, {90, 20, 0}},
        {{-90, 30, 10}, {270, 40, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 e = toEuler(fromEuler(c.in));
        const std::string what = "euler " + std::to_string(c.in.x) + " " + std::to_string(c.in.y) +
                                 " " + std::to_string(c.in.z);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.f) << what;
            EXPECT_LT(e[i], 360.f) << what;
            // Compare angles modulo 360 so that 359.9999 and 0 agree.
            EXPECT_NEAR(deltaAngle(e[i], c.out[i]), 0.f, 2e-3f) << what << " axis " << i;
        }
        // The angles may legitimately differ from the input, as {90, 30, 10} and {90, 20, 0} do,
        // so the rotation they stand for is compared as well.
        expectSameRotation(fromEuler(e), fromEuler(c.in), 1e-2f, what);
    }
}

TEST(Conventions, EulerRoundTripHoldsForRandomRotations) {
    // Also close to straight up and down, where a careless decomposition loses the roll.
    Random rng(7);
    for (int i = 0; i < 2000; ++i) {
        Vec3 in{rng.range(-180.f, 180.f), rng.range(-180.f, 180.f), rng.range(-180.f, 180.f)};
        // Every fourth case is moved to within half a degree of a pole: i = 0, 8, 16 go near +90
        // and i = 4, 12, 20 near -90, which makes 250 of the 2000 for each pole.
        if (i % 4 == 0) in.x = (i % 8 == 0 ? 90.f : -90.f) + rng.range(-0.5f, 0.5f);
        const Quat q = fromEuler(in);
        // Rotations are compared and not angles, because one rotation has several Euler triples:
        // pitch 120 alone is the same turn as pitch 60 with yaw and roll both 180.
        expectSameRotation(fromEuler(toEuler(q)), q, 0.02f,
                           "rotation " + std::to_string(in.x) + " " + std::to_string(in.y) + " " +
                               std::to_string(in.z));
    }
}

TEST(Conventions, LookRotation) {
    struct Case {
        Vec3 forward, up;
        Vec3 expectForward, expectUp;
        const char* why;
    } cases[] = {
        {kForward, kUp, kForward, kUp, "identity"},
        {kRight, kUp, kRight, kUp, "a quarter turn"},
        {{0, 0, -5}, kUp, {0, 0, -1}, kUp, "behind, not normalised"},
        {{1, 1, 0},
         kUp,
         glm::normalize(Vec3{1, 1, 0}),
         glm::normalize(Vec3{-1, 1, 0}),
         "up is projected into the plane of forward and up"},
        {kForward, kRight, kForward, kRight, "rolled by the up hint"},
    };
    for (const Case& c : cases) {
        const Quat q = lookRotation(c.forward, c.up);
        // q and -q are the same rotation; asking for w >= 0 settles which of the two lookRotation
        // returns.
        EXPECT_GE(q.w, 0.f) << c.why;
        EXPECT_NEAR(glm::length(q), 1.f, 1e-5f) << c.why;
        // Checking two axes fixes the whole rotation. For forward {1, 1, 0} the up hint loses its
        // part along forward: (0, 1, 0) - 0.5 * (1, 1, 0) = (-0.5, 0.5, 0), which is {-1, 1, 0}
        // once normalised.
        expectVec(q * kForward, c.expectForward, 1e-5f, c.why);
        expectVec(q * kUp, c.expectUp, 1e-5f, c.why);
    }
    // Degenerate hints still give a proper rotation.
    EXPECT_EQ(lookRotation(Vec3(0.f)), identityQuat());
    // With up parallel to forward nothing is left of the hint to set the roll, so the test only
    // asks that the nose points up and that the rotated up axis is perpendicular to it.
    const Quat straightUp = lookRotation(kUp, kUp);
    expectVec(straightUp * kForward, kUp, 1e-5f, "forward parallel to up");
    EXPECT_NEAR(glm::dot(straightUp * kUp, kUp), 0.f, 1e-5f);
    // w >= 0 even where the natural quaternion has negative w (a half turn and beyond).
    for (float yaw = 0.f; yaw < 360.f; yaw += 15.f)
        EXPECT_GE(lookRotation(fromEuler(0, yaw, 0) * kForward).w, 0.f) << yaw;
}

TEST(Conventions, TurnsAndMovesNeverOvershoot) {
    const Quat a = identityQuat();
    const Quat b = fromEuler(0, 90, 0);
    EXPECT_NEAR(angleBetween(a, rotateTowards(a, b, 10.f)), 10.f, 0.05f);
    // 10 degrees from the start and 80 from the target add up to the full 90, so the step stayed
    // on the arc between them and did not just move 10 degrees somewhere.
    EXPECT_NEAR(angleBetween(rotateTowards(a, b, 10.f), b), 80.f, 0.05f);
    expectSameRotation(rotateTowards(a, b, 500.f), b, 1e-3f, "a big step lands on the target");
    expectSameRotation(rotateTowards(a, b, -5.f), a, 1e-3f, "a negative step stays put");
    // The shorter way round: 350 degrees of yaw is 10 degrees the other way.
    const Quat c = fromEuler(0, 350, 0);
    EXPECT_NEAR(angleBetween(a, c), 10.f, 0.05f);
    expectSameRotation(rotateTowards(a, c, 5.f), fromEuler(0, -5, 0), 0.05f, "shorter arc");
    // Stepping repeatedly arrives and stays.
    Quat q = a;
    // Twelve steps of 7 degrees make 84, the thirteenth has only 6 left to go, and the last seven
    // must leave the rotation on the target.
    for (int i = 0; i < 20; ++i) q = rotateTowards(q, b, 7.f);
    expectSameRotation(q, b, 1e-3f, "arrives");

    EXPECT_EQ(moveTowards(Vec3(0.f), Vec3(10, 0, 0), 3.f), Vec3(3, 0, 0));
    EXPECT_EQ(moveTowards(Vec3(0.f), Vec3(10, 0, 0), 30.f), Vec3(10, 0, 0));
    // Start and target coincide, so there is no direction to move in; dividing by the distance
    // would give NaN here.
    EXPECT_EQ(moveTowards(Vec3(1.f), Vec3(1.f), 1.f), Vec3(1.f));
    EXPECT_FLOAT_EQ(moveTowards(5.f, 2.f, 1.f), 4.f);
    EXPECT_FLOAT_EQ(moveTowards(5.f, 2.f, 10.f), 2.f);
}

TEST(Conventions, AnglesWrapAndInterpolateTheShortWay) {
    struct Case {
        float a, b, t, expect;
    } lerps[] = {
        {350, 10, 0.5f, 360},                    // across zero, not back through 180
        {10, 350, 0.5f, 0},   {0, 90, 2.f, 90},  // factors are clamped
        {0, 90, -1.f, 0},     {-170, 170, 0.5f, -180}, {0, 180, 0.5f, 90},
    };
    // The results are compared as plain numbers because lerpAngle does not wrap them: 350 to 10 is
    // a turn of +20, so halfway is 360 and not 0. Likewise -170 to 170 is a turn of -20, and
    // halfway is -180.
    for (const auto& c : lerps)
        EXPECT_NEAR(lerpAngle(c.a, c.b, c.t), c.expect, 1e-4f)
            << c.a << " -> " << c.b << " @ " << c.t;

    // The shortest signed turn from a to b, in (-180, 180]. A half turn is a tie and reads as +180
    // from either side, which is why {0, -180} expects 180.
    struct Delta {
        float a, b, expect;
    } deltas[] = {{0, 190, -170}, {0, 180, 180}, {0, -180, 180}, {720, 10, 10}, {10, 0, -10}};
    for (const auto& d : deltas)
        EXPECT_NEAR(deltaAngle(d.a, d.b), d.expect, 1e-4f) << d.a << " " << d.b;

    struct Wrap {
        float in, expect;
    } wraps[] = {{0, 0}, {360, 0}, {-1, 359}, {725, 5}, {-720, 0}, {-1e-9f, 0}};
    for (const auto& w : wraps) {
        const float r = wrapDegrees(w.in);
        EXPECT_NEAR(r, w.expect, 1e-4f) << w.in;
        // Guards the tiny negative input: -1e-9f + 360.f rounds to exactly 360.f in a float, which
        // is outside the range.
        EXPECT_LT(r, 360.f) << w.in;
        // -0.f equals 0.f in a comparison, so only the sign bit shows it. std::fmod(-720, 360) is
        // one way to get such a zero.
        EXPECT_FALSE(std::signbit(r)) << w.in << " gives a negative zero";
    }
    EXPECT_FLOAT_EQ(lerp(0.f, 10.f, 1.5f), 10.f);
    EXPECT_NEAR(angleBetween(kForward, kRight), 90.f, 1e-4f);
    // A zero vector has no direction; the answer is exactly 0 and not the NaN that normalising it
    // would give.
    EXPECT_EQ(angleBetween(Vec3(0.f), kRight), 0.f);
}

TEST(Conventions, PosesComposeAndInvert) {
    const Pose parent{{1, 2, 3}, fromEuler(0, 90, 0), Vec3(2.f)};
    const Pose child{{0, 0, 1}, fromEuler(10, 0, 0), Vec3(1.f)};
    const Pose world = parent.compose(child);
    // Scale, then rotate, then translate: (0, 0, 1) doubled is (0, 0, 2), the yaw of 90 turns it
    // to (2, 0, 0), and adding (1, 2, 3) gives (3, 2, 3).
    expectVec(world.position, {3, 2, 3}, 1e-5f, "child one metre ahead, doubled, turned right");
    const Pose back = parent.relative(world);
    expectVec(back.position, child.position, 1e-5f, "relative undoes compose");
    expectSameRotation(back.rotation, child.rotation, 1e-3f, "relative undoes compose");
    expectVec(parent.toLocalPoint(parent.toWorldPoint({4, 5, 6})), {4, 5, 6}, 1e-4f, "points");
}

TEST(RandomNumbers, RangesAndSeeds) {
    Random a(42), b(42);
    bool sawLo = false, sawHiMinus1 = false;
    for (int i = 0; i < 5000; ++i) {
        const float f = a.range(-2.f, 3.f);
        EXPECT_EQ(f, b.range(-2.f, 3.f)) << "same seed, same sequence";
        EXPECT_GE(f, -2.f);
        EXPECT_LE(f, 3.f);
        const int n = a.range(3, 7);
        // The result is dropped on purpose: b has to make the same draws as a in the same order,
        // or the float comparison in the next round would be out of step.
        b.range(3, 7);
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 7) << "the int range excludes its top";
        sawLo |= n == 3;
        sawHiMinus1 |= n == 6;
        const Vec3 p = a.insideUnitSphere();
        b.insideUnitSphere();
        EXPECT_LE(glm::length(p), 1.f + 1e-6f);
    }
    // Both ends of the int range must really turn up, 3 as the lowest and 6 as the highest; the
    // bounds checks alone would also pass for a generator stuck on 4.
    EXPECT_TRUE(sawLo && sawHiMinus1);
    // An empty or reversed range gives its first argument back: (5, 5) and (5, 2) both yield 5.
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(5, 2), 5);
    EXPECT_EQ(a.range(1.f, 1.f), 1.f);
}
