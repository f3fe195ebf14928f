#include "platform/input/TiltCalibration.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace platform {

Vec3 TiltCalibration::apply(Vec3 raw) const {
    if (passesThrough()) return raw;
    const float s = std::clamp(std::isfinite(sensitivity) ? sensitivity : 1.f, kMinSensitivity, kMaxSensitivity);
    Vec3 seen;
    for (int a = 0; a < 3; ++a) {
        if (raw[a] == 0.f) {
            seen[a] = 0.f;  // no reading stays no reading
            continue;
        }
        float lean = s * (raw[a] - neutral[a]);
        if (a == 1 && invertClimb) lean = -lean;
        seen[a] = kRest[a] + lean;
        // The flight code takes an exact 0 as "no reading" and would hold the last value.
        if (seen[a] == 0.f) seen[a] = std::copysign(FLT_EPSILON, lean);
    }
    return seen;
}

}  // namespace platform
