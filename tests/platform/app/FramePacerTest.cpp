// The frame-rate cap's pacing: a frame never starts sooner than its share of a second
// after the one before, and no cap waits for nothing. Only lower bounds are looked for: a
// busy machine makes frames later, never sooner.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/app/FramePacer.h"

using platform::FramePacer;

namespace {

double secondsFor(FramePacer& p, int frames) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) p.wait();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

TEST(FramePacer, HoldsFramesToTheCapAndWaitsForNothingWithoutOne) {
    FramePacer p;
    EXPECT_LT(secondsFor(p, 1000), 0.5) << "no cap: no wait";
    p.setCap(30);
    // The first frame only starts the count; each of the next 15 waits a thirtieth.
    EXPECT_GE(secondsFor(p, 16), 15.0 / 30.0);
    p.setCap(60);
    EXPECT_GE(secondsFor(p, 16), 15.0 / 60.0);
    p.setCap(0);
    EXPECT_LT(secondsFor(p, 1000), 0.5);
}

// A page's animation frames come at the display's rate, with a little jitter; the cap
// runs as many of them as it allows in a second and skips the rest.
TEST(FramePacer, SkipsAnimationFramesToHoldTheCap) {
    struct Case {
        double display;  ///< animation frames a second
        int cap;
        int lowest, highest;  ///< frames run in one second
    };
    const Case cases[] = {
        {60, 30, 29, 31},  {60, 60, 59, 61},  {60, 0, 60, 60},  {120, 60, 59, 61},
        {144, 60, 55, 61}, {144, 30, 29, 31}, {30, 60, 30, 30},
    };
    for (const Case& c : cases) {
        FramePacer p;
        p.setCap(c.cap);
        int ran = 0;
        for (int i = 0; i < static_cast<int>(c.display); ++i) {
            // Up to a millisecond late or early, by a fixed pattern.
            const double jitter = 0.001 * ((i * 7) % 5 - 2) / 2.0;
            if (p.due(i / c.display + jitter)) ++ran;
        }
        EXPECT_GE(ran, c.lowest) << c.display << " a second at cap " << c.cap;
        EXPECT_LE(ran, c.highest) << c.display << " a second at cap " << c.cap;
    }
}
