/*
 * A late update picks a random offset scaled by the remaining intensity, then lowers the
 * intensity; the render hooks add the offset to the pose and put the saved pose back. moved_ pairs
 * the hooks, so a still frame restores nothing.
 */
#include "game/hud/ViewJolt.h"

#include <algorithm>

void ViewJolt::Jolt(float metres) {
    if (metres <= intensity) return;
    intensity = start_ = metres;
}

float ViewJolt::next() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 23) - 1.f;
}

void ViewJolt::onLateUpdate() {
    if (intensity <= 0.f) {
        offset = Vec3(0.f);
        return;
    }
    offset = Vec3(next(), next(), next()) * intensity;
    // Linear from start_: 0.3 m over 0.3 s loses 0.016 m in a 16 ms frame. A zero duration ends
    // the jolt after one offset.
    const float fade = duration > 0.f ? start_ * time().unscaledDeltaTime / duration : intensity;
    intensity = std::max(0.f, intensity - fade);
}

void ViewJolt::onBeforeRender(Component&) {
    moved_ = false;
    if (offset == Vec3(0.f)) return;
    Transform& t = transform();
    savedPosition_ = t.position();
    savedRotation_ = t.rotation();
    t.setPosition(savedPosition_ + offset);
    // A little roll and pitch with it, a degree per 10 cm.
    t.setRotation(savedRotation_ * fromEuler(offset.y * 10.f, 0.f, offset.x * 10.f));
    moved_ = true;
}

void ViewJolt::onAfterRender(Component&) {
    if (!moved_) return;
    Transform& t = transform();
    t.setPosition(savedPosition_);
    t.setRotation(savedRotation_);
    moved_ = false;
}
