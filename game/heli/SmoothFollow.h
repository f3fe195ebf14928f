#pragma once
// The chase camera: after all per-frame logic it places the camera behind and above the
// player helicopter and looks at it; yaw and height follow with exponential damping.
// Shake(intensity) starts a frame-counted jitter.
#include "game/Prelude.h"

class SmoothFollow : public GameScript {
    CORVANE_COMPONENT(SmoothFollow)

    Ref<Object> mTransform;
    Ref<Object> target;
    float distance = 10.f;
    float height = 5.f;
    float heightDamping = 2.f;
    float rotationDamping = 3.f;
    float wantedRotationAngle = 0.f;
    float wantedHeight = 0.f;
    float currentRotationAngle = 0.f;
    float currentHeight = 0.f;
    Quat currentRotation{1.f, 0.f, 0.f, 0.f};
    Vec3 originPosition{0.f};
    Quat originRotation{0.f, 0.f, 0.f, 0.f};
    float shake_decay = 0.f;
    float shake_intensity = 0.f;

    CORVANE_FIELDS(mTransform, target, distance, height, heightDamping, rotationDamping,
                   wantedRotationAngle, wantedHeight, currentRotationAngle, currentHeight,
                   currentRotation, originPosition, originRotation, shake_decay, shake_intensity)

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void Shake(float intensity);
    void onLateUpdate() override;
};
