#pragma once
// Where the tilt enters the game: the player's neutral hold, sensitivity and climb
// inversion turn the device's reading into the reading the flight code sees, measured
// against the resting landscape hold the game was tuned for (kRest).
//
//   seen = kRest + sensitivity × (raw − neutral), its y negated around kRest when inverted
//
// Holding the phone at the calibrated neutral therefore reads exactly kRest. With the
// defaults (neutral kRest, sensitivity 1, no inversion) the raw reading passes untouched,
// bit for bit. No reading at all (all 0) stays none; a y of exactly 0 means "no reading"
// to the flight code and stays 0, and a real y never comes out as exactly 0.
#include "platform/core/Math.h"
#include "platform/input/VirtualTilt.h"

namespace platform {

struct TiltCalibration {
    static constexpr Vec3 kRest = VirtualTilt::kRest;
    static constexpr float kMinSensitivity = 0.25f;
    static constexpr float kMaxSensitivity = 3.f;

    Vec3 neutral = kRest;     ///< the reading (g) of the player's neutral hold
    float sensitivity = 1.f;  ///< kept within [kMinSensitivity, kMaxSensitivity]
    bool invertClimb = false;

    bool passesThrough() const { return neutral == kRest && sensitivity == 1.f && !invertClimb; }
    Vec3 apply(Vec3 raw) const;
};

}  // namespace platform
