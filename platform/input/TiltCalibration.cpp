#include "platform/input/TiltCalibration.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace platform {

Vec3 TiltCalibration::apply(Vec3 raw) const {
    if (passesThrough() || raw == Vec3(0.f)) return raw;  // a phone without a sensor reads nothing
    const float s = std::clamp(std::isfinite(sensitivity) ? sensitivity : 1.f, kMinSensitivity,
                               kMaxSensitivity);
    Vec3 lean = s * (raw - neutral);
    if (invertClimb) lean.y = -lean.y;
    Vec3 seen = kRest + lean;
    // The flight code takes a y of exactly 0 as "no reading" and holds its last climb: a
    // missing y stays missing, a real one never reads as missing.
    if (raw.y == 0.f)
        seen.y = 0.f;
    else if (seen.y == 0.f)
        seen.y = std::copysign(FLT_EPSILON, lean.y);
    return seen;
}

}  // namespace platform
