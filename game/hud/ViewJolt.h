#pragma once
// A jolt of the picture only: on the camera object, it moves the camera by a small random
// offset just before the camera draws and puts it back straight after. Aiming, locking,
// the chase camera and the sound all keep the camera's real pose, so a jolt changes
// nothing the game computes; it fades out over `duration` seconds of real time.
//
// Its own generator makes the jitter, so the game's random numbers run as they would
// without it.
#include <cstdint>

#include "game/Prelude.h"

class ViewJolt : public GameScript {
    CORVANE_COMPONENT(ViewJolt)

    /// Seconds a jolt takes to die away.
    float duration = 0.3f;
    /// Metres of the current jolt; 0 when still.
    float intensity = 0.f;
    /// The offset of this frame's picture, metres in the world.
    Vec3 offset{0.f};
    CORVANE_FIELDS(duration, intensity, offset)

    /// Starts a jolt of `metres` (a stronger one running goes on).
    void Jolt(float metres);

    void onLateUpdate() override;
    void onBeforeRender(Component& camera) override;
    void onAfterRender(Component& camera) override;

  private:
    float start_ = 0.f;
    uint32_t seed_ = 0x9e3779b9u;
    bool moved_ = false;
    Vec3 savedPosition_{0.f};
    Quat savedRotation_{1.f, 0.f, 0.f, 0.f};
    float next();  // uniform in [-1, 1]
};
