// Where the tilt enters the game: the player's neutral hold reads as the resting landscape
// hold, sensitivity scales the lean away from it, invert flips the climb, and the defaults
// leave every reading exactly as the device gave it.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/input/TiltCalibration.h"

using namespace platform;

namespace {
// The resting hold the game was tuned for: landscape, tipped towards the player.
constexpr Vec3 kRest{0.f, -0.5f, -0.85f};

bool sameBits(Vec3 a, Vec3 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

TEST(TiltCalibration, TheDefaultsPassEveryReadingThroughBitForBit) {
    Input in;
    ASSERT_TRUE(in.tiltCalibration().passesThrough());
    Random r;
    r.seed(5);
    std::vector<Vec3> readings = {{0.f, 0.f, 0.f},
                                  kRest,
                                  {0.1f, -0.3f, 0.f},
                                  {-0.35f, -0.15f, -0.9f},
                                  {1e-7f, -0.5000001f, 3.f}};
    for (int i = 0; i < 200; ++i)
        readings.push_back(Vec3(r.range(-2.f, 2.f), r.range(-2.f, 2.f), r.range(-2.f, 2.f)));
    for (const Vec3& v : readings) {
        in.setAcceleration(v);
        EXPECT_TRUE(sameBits(in.acceleration(), v)) << v.x << " " << v.y << " " << v.z;
    }
}

TEST(TiltCalibration, TheHeldReadingBecomesTheRestingHoldAndLeansScaleAndFlipFromIt) {
    const Vec3 held{0.12f, -0.8f, -0.55f};  // a player who plays lying back, phone tipped right
    struct Case {
        const char* what;
        float sensitivity;
        bool invert;
        Vec3 reading;
        Vec3 seen;
    };
    const Case cases[] = {
        {"the held reading itself", 1.f, false, held, kRest},
        {"held, sensitive and inverted: still neutral", 2.f, true, held, kRest},
        {"leaning 0.1 g right", 1.f, false, held + Vec3(0.1f, 0.f, 0.f), {0.1f, -0.5f, -0.85f}},
        {"leaning 0.1 g right at double sensitivity",
         2.f,
         false,
         held + Vec3(0.1f, 0.f, 0.f),
         {0.2f, -0.5f, -0.85f}},
        {"tipping 0.2 g to climb at half sensitivity",
         0.5f,
         false,
         held + Vec3(0.f, 0.2f, 0.f),
         {0.f, -0.4f, -0.85f}},
        {"tipping 0.2 g to climb, inverted",
         1.f,
         true,
         held + Vec3(0.f, 0.2f, 0.f),
         {0.f, -0.7f, -0.85f}},
        {"inverted leaves the turn alone",
         1.f,
         true,
         held + Vec3(-0.2f, 0.f, 0.f),
         {-0.2f, -0.5f, -0.85f}},
        {"a sensitivity past the range is held to 3",
         10.f,
         false,
         held + Vec3(0.1f, 0.f, 0.f),
         {0.3f, -0.5f, -0.85f}},
        {"a level phone, after calibrating tipped right, turns left",
         1.f,
         false,
         {0.f, -0.8f, -0.55f},
         {-0.12f, -0.5f, -0.85f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input in;
        in.setTiltCalibration({held, c.sensitivity, c.invert});
        in.setAcceleration(c.reading);
        const Vec3 seen = in.acceleration();
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(seen[a], c.seen[a], 1e-5f) << "axis " << a;
        EXPECT_EQ(in.rawAcceleration(), c.reading) << "the device's own reading stays at hand";
    }
}

TEST(TiltCalibration, NoReadingStaysNoReadingAndARealClimbNeverReadsAsNone) {
    Input in;
    in.setTiltCalibration({{0.1f, -0.7f, -0.7f}, 1.5f, false});
    in.setAcceleration({0.f, 0.f, 0.f});
    EXPECT_EQ(in.acceleration(), Vec3(0.f)) << "a phone without a sensor";
    in.setAcceleration({0.3f, 0.f, -0.7f});
    EXPECT_EQ(in.acceleration().y, 0.f) << "no y reading stays none";
    // 0.5 g of climb at sensitivity 1 from the rest hold lands exactly on y = 0, which the
    // flight code would take as no reading at all.
    in.setTiltCalibration({kRest, 1.f, true});
    in.setAcceleration({0.f, -1.f, -0.85f});
    EXPECT_NE(in.acceleration().y, 0.f);
    EXPECT_NEAR(in.acceleration().y, 0.f, 1e-6f);
}
