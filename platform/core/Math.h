#pragma once
// World conventions every script relies on: metres, degrees, +x right, +y up, +z forward
// (left-handed). A positive turn about +y moves +z towards +x; a positive turn about +x
// pitches the nose down. Euler angles (x, y, z) build yaw(y) * pitch(x) * roll(z).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // stored and constructed as (w, x, y, z) by GLM; see makeQuat
using Mat4 = glm::mat4;
using Color = glm::vec4;  // r, g, b, a in [0, 1]

constexpr Vec3 kUp{0.f, 1.f, 0.f};
constexpr Vec3 kForward{0.f, 0.f, 1.f};
constexpr Vec3 kRight{1.f, 0.f, 0.f};

/// Quaternion from its components in (x, y, z, w) order, the order files and dumps use.
Quat makeQuat(float x, float y, float z, float w);
Quat identityQuat();

/// Rotation of Euler angles in degrees: yaw(y) * pitch(x) * roll(z).
Quat fromEuler(const Vec3& degrees);
inline Quat fromEuler(float x, float y, float z) {
    return fromEuler(Vec3{x, y, z});
}
/// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 toEuler(const Quat& q);

/// Rotation whose +z is `forward` and whose +y lies in the plane of forward and up; w >= 0.
/// A zero forward gives identity; an up parallel to forward picks another up.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
Quat angleAxis(float degrees, const Vec3& axis);

/// Interpolations; every factor is clamped to [0, 1].
float lerp(float a, float b, float t);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
Quat slerp(const Quat& a, const Quat& b, float t);
/// Vectors as arrows from the origin: the direction turns along the great circle while
/// the length changes linearly.
Vec3 slerp(const Vec3& a, const Vec3& b, float t);
/// Degrees; takes the shorter arc. The result is a + the signed shortest difference * t.
float lerpAngle(float a, float b, float t);
/// Signed shortest difference from a to b in degrees, in (-180, 180].
float deltaAngle(float a, float b);
/// Turns a towards b by at most maxDegrees; never overshoots.
Quat rotateTowards(const Quat& a, const Quat& b, float maxDegrees);
/// Moves p towards q by at most maxDistance; never overshoots.
Vec3 moveTowards(const Vec3& p, const Vec3& q, float maxDistance);
float moveTowards(float a, float b, float maxDelta);
/// Angle in degrees between two directions, in [0, 180]; 0 when either is zero.
float angleBetween(const Vec3& a, const Vec3& b);
/// Angle in degrees between two rotations, in [0, 180].
float angleBetween(const Quat& a, const Quat& b);

float clamp01(float t);
float wrapDegrees(float deg);  // into [0, 360)

/// A pose: world-to-local and back for points and directions.
struct Pose {
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 scale{1.f};

    Vec3 toWorldPoint(const Vec3& local) const;
    Vec3 toLocalPoint(const Vec3& world) const;
    Vec3 toWorldDirection(const Vec3& local) const { return rotation * local; }
    Vec3 toLocalDirection(const Vec3& world) const { return glm::inverse(rotation) * world; }
    Mat4 matrix() const;
    /// Pose of `child` (given in this pose's frame) in the world.
    Pose compose(const Pose& child) const;
    /// Pose in this frame of a pose given in the world.
    Pose relative(const Pose& world) const;
};

}  // namespace platform
