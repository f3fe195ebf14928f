#pragma once
// Frame time as the scripts see it. Owned by the world; scripts read it through world().time().
#include <algorithm>
#include <cmath>

namespace platform {

/// True once game time `now` has reached `due` (seconds). Frame times and delays are
/// floats, so five frames of 0.02f fall a few nanoseconds short of a 0.1f delay; the
/// tolerance (half a microsecond per second of game time) keeps such a timer from slipping
/// by a whole frame.
inline bool timeReached(double due, double now) {
    return due <= now + 5e-7 * std::max(1.0, std::abs(now));
}

struct Time {
    float deltaTime = 0.f;  ///< scaled duration of this frame (or of the physics step while in one)
    float unscaledDeltaTime = 0.f;  ///< duration of this frame, before the time scale
    float time =
        0.f;  ///< scaled seconds since the world's first frame; a scene load does not restart it
    float sceneTime = 0.f;         ///< scaled seconds since the loaded scene began
    float unscaledTime = 0.f;      ///< seconds since the app started, not scaled
    float timeScale = 1.f;         ///< game time per real second; 0 stops physics and timers
    float fixedDeltaTime = 0.02f;  ///< the physics step
    bool inFixedStep = false;      ///< true while physics steps run
    long frameCount = 0;           ///< frames since the app started
};

}  // namespace platform
