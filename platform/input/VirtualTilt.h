#pragma once
// A phone's accelerometer played by keys or a stick. At rest it reads like a phone held
// in landscape and tipped towards the player (y about -0.5 g, never exactly 0, which the
// flight code takes as "no reading"); holding a direction leans it by up to 0.35 g,
// approached smoothly so that a key tap is a nudge and not a jolt.
#include "platform/core/Math.h"

namespace platform {

class VirtualTilt {
  public:
    static constexpr Vec3 kRest{0.f, -0.5f, -0.85f};
    static constexpr float kReach = 0.35f;      ///< g at full deflection
    static constexpr float kSmoothing = 0.12f;  ///< seconds to cover about 63 % of a change

    /// turn, climb in [-1, 1] (clamped): +turn = right (x up), +climb = climb (y up).
    void update(float turn, float climb, float dt);
    /// Back to rest at once (focus loss).
    void reset() { value_ = kRest; }
    Vec3 acceleration() const { return value_; }

  private:
    Vec3 value_ = kRest;
};

}  // namespace platform
