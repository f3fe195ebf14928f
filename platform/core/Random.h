#pragma once
// The one seedable random generator: seeded from the clock in play, fixed in tests.
#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace platform {

class Random {
  public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t s) { engine_.seed(s); }
    /// Uniform float in the closed range [lo, hi].
    float range(float lo, float hi);
    /// Uniform int in the half-open range [lo, hi); returns lo when hi <= lo.
    int range(int lo, int hi);
    /// Uniform point inside the unit ball.
    Vec3 insideUnitSphere();
    /// Uniform float in [0, 1].
    float value() { return range(0.f, 1.f); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace platform
