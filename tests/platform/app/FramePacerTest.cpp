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
