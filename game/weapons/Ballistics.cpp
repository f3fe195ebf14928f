/*
 * Solves the drag-free flight equations for the launch velocity, treating the horizontal and
 * vertical parts separately.
 */
#include "game/weapons/Ballistics.h"

using namespace platform;

Vec3 BallisticLaunchVelocity(const Vec3& origin, const Vec3& target, float t, float g) {
    // Written as a negated test so that a NaN time is refused too.
    if (!(t > 0.f)) return Vec3(0.f);
    const Vec3 delta = target - origin;
    Vec3 flat{delta.x, 0.f, delta.z};
    const float d = glm::length(flat);
    // A level target 100 m away with t = 0.4 and g = 9.81 gives vy = 1.962 and vh = 250.
    const float vy = delta.y / t + (g * 0.5f) * t;
    const float vh = d / t;
    Vec3 v = d > 0.f ? flat / d * vh : Vec3(0.f);
    v.y = vy;
    return v;
}
