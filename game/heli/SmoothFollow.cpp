/*
 * Moves the camera in two stages per frame. Shake stores the current pose, onUpdate jitters round
 * that pose, and onLateUpdate starts its damping from the yaw and height it then finds on the
 * transform. Without a target the second stage is skipped.
 */
#include "game/heli/SmoothFollow.h"

void SmoothFollow::onCreate() {
    mTransform = object().ref();
}

void SmoothFollow::onStart() {
    target = world().findWithTag("Player");
}

void SmoothFollow::Shake(float intensity) {
    originPosition = transform().position();
    originRotation = transform().rotation();
    shake_decay = 0.002f;
    shake_intensity = intensity;
}

void SmoothFollow::onUpdate() {
    // The decay is taken once per update, so Shake(0.1f) lasts about 50 frames at 0.002 each,
    // whatever the frame rate.
    if (shake_intensity <= 0.f) return;
    Transform& t = transform();
    t.setPosition(originPosition + random().insideUnitSphere() * shake_intensity);
    const float i = shake_intensity;
    const float rx = random().range(-i, i) * 0.2f;
    const float ry = random().range(-i, i) * 0.2f;
    const float rz = random().range(-i, i) * 0.2f;
    const float rw = random().range(-i, i) * 0.2f;
    const Quat q = makeQuat(originRotation.x + rx, originRotation.y + ry, originRotation.z + rz,
                            originRotation.w + rw);
    // The noise can nearly cancel the stored quaternion, and a length near zero cannot be
    // normalized; the rotation is then left as it was.
    if (glm::length(q) > 1e-6f) t.setRotation(glm::normalize(q));
    shake_intensity -= shake_decay;
}

void SmoothFollow::onLateUpdate() {
    if (!target) return;
    Transform& t = transform();
    const Transform& tt = target->transform();
    const float dt = time().deltaTime;
    wantedRotationAngle = tt.eulerAngles().y;
    wantedHeight = tt.position().y + height;
    currentRotationAngle = t.eulerAngles().y;
    currentHeight = t.position().y;
    // With a damping of 3 and 60 frames a second, a frame closes 3 / 60 = 0.05 of the gap.
    currentRotationAngle =
        lerpAngle(currentRotationAngle, wantedRotationAngle, rotationDamping * dt);
    currentHeight = lerp(currentHeight, wantedHeight, heightDamping * dt);
    currentRotation = fromEuler(0.f, currentRotationAngle, 0.f);
    // currentRotation holds yaw alone, so the offset behind the target stays level.
    Vec3 p = tt.position() - currentRotation * kForward * distance;
    p.y = currentHeight;
    t.setPosition(p);
    t.lookAt(tt.position(), kUp);
}
