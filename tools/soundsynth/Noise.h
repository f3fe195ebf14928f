#pragma once
// White noise from a seeded xorshift generator: every build makes the same sounds.
#include <cstdint>

namespace soundsynth {

class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    /// Uniform in [-1, 1].
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }
    /// Uniform in [lo, hi].
    float range(float lo, float hi) { return lo + (next() * 0.5f + 0.5f) * (hi - lo); }

  private:
    uint32_t state_;
};

}  // namespace soundsynth
