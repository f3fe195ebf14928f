#include "platform/input/VirtualTilt.h"

#include <algorithm>
#include <cmath>

namespace platform {

void VirtualTilt::update(float turn, float climb, float dt) {
    turn = std::clamp(turn, -1.f, 1.f);
    climb = std::clamp(climb, -1.f, 1.f);
    const Vec3 target = kRest + Vec3(turn * kReach, climb * kReach, 0.f);
    if (dt <= 0.f) return;
    const float k = 1.f - std::exp(-dt / kSmoothing);
    value_ += (target - value_) * k;
    // Within a hair of the target: settle exactly, so a released key gives back the
    // exact rest reading the game calibrated against.
    if (glm::length(target - value_) < 1e-4f) value_ = target;
}

}  // namespace platform
