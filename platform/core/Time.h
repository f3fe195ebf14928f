#pragma once
// Frame time as the scripts see it. Owned by the world; scripts read it through world().time().

namespace platform {

struct Time {
    float deltaTime = 0.f;          ///< scaled duration of this frame (or of the physics step while in one)
    float unscaledDeltaTime = 0.f;  ///< duration of this frame, before the time scale
    float time = 0.f;               ///< scaled seconds since the scene began
    float unscaledTime = 0.f;       ///< seconds since the app started, not scaled
    float timeScale = 1.f;          ///< game time per real second; 0 stops physics and timers
    float fixedDeltaTime = 0.02f;   ///< the physics step
    bool inFixedStep = false;       ///< true while physics steps run
    long frameCount = 0;            ///< frames since the app started
};

}  // namespace platform
