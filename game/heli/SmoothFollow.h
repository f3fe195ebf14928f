#pragma once
// The chase camera: after all per-frame logic it places the camera behind and above the
// player helicopter and looks at it; yaw and height follow with exponential damping.
// Shake(intensity) starts a frame-counted jitter.
#include "platform/world/Script.h"

class SmoothFollow : public platform::Script {
    CORVANE_COMPONENT(SmoothFollow)

    platform::Ref<platform::Object> mTransform;
    platform::Ref<platform::Object> target;
    float distance = 10.f;
    float height = 5.f;
    float heightDamping = 2.f;
    float rotationDamping = 3.f;
    float wantedRotationAngle = 0.f;
    float wantedHeight = 0.f;
    float currentRotationAngle = 0.f;
    float currentHeight = 0.f;
    platform::Quat currentRotation{1.f, 0.f, 0.f, 0.f};
    platform::Vec3 originPosition{0.f};
    platform::Quat originRotation{0.f, 0.f, 0.f, 0.f};
    float shake_decay = 0.f;
    float shake_intensity = 0.f;

    void describe(platform::Fields& f) override;
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void Shake(float intensity);
    void onLateUpdate() override;
};
