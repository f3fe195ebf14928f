/*
 * Maps raw 64-bit engine draws onto bounded floats, ints and points, so equal seeds give equal
 * sequences of results.
 */
#include "platform/core/Random.h"

namespace platform {

float Random::range(float lo, float hi) {
    // 24 random bits over 2^24 - 1 steps reach both ends of the range exactly.
    const uint64_t bits = engine_() >> 40;
    const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
    return lo + (hi - lo) * t;
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widening first keeps hi - lo from overflowing int, as it would from -2000000000 to
    // 2000000000.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<int64_t>(engine_() % span));
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p{range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f)};
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

}  // namespace platform
