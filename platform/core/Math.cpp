#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.f;
constexpr float kRad = 180.f / 3.14159265358979323846f;
}  // namespace

Quat makeQuat(float x, float y, float z, float w) {
    return Quat(w, x, y, z);
}
Quat identityQuat() {
    return Quat(1.f, 0.f, 0.f, 0.f);
}

float clamp01(float t) {
    return t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
}

float wrapDegrees(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0.f) r += 360.f;
    if (r >= 360.f) r -= 360.f;  // fmod of a tiny negative can round up to 360
    r += 0.f;                    // no negative zero in dumps
    return r;
}

Quat angleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg, glm::normalize(axis));
}

Quat fromEuler(const Vec3& d) {
    return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward);
}

Vec3 toEuler(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    const Vec3 f = q * kForward;
    const Vec3 r = q * kRight;
    // Pitch from atan2 rather than asin: asin loses most of its digits near +-90 degrees.
    const float horizontal = std::sqrt(f.x * f.x + f.z * f.z);
    const float x = std::atan2(-f.y, horizontal);
    float y, z;
    if (horizontal < 1e-5f) {
        // Looking straight up or down: yaw and roll share an axis, so put it all in yaw.
        z = 0.f;
        y = std::atan2(-r.z, r.x);
    } else {
        y = std::atan2(f.x, f.z);
        // Roll is what is left once yaw and pitch are undone. Near vertical the yaw comes
        // from two tiny numbers and is noisy; taking roll from the remainder absorbs that
        // noise instead of adding roll noise of its own.
        const Quat twist = glm::inverse(glm::angleAxis(y, kUp) * glm::angleAxis(x, kRight)) * q;
        z = 2.f * std::atan2(twist.z, twist.w);
    }
    return {wrapDegrees(x * kRad), wrapDegrees(y * kRad), wrapDegrees(z * kRad)};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return identityQuat();
    const Vec3 z = forward / len;
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Up parallel to forward: any perpendicular up will do; take the world axis least aligned.
        const Vec3 alt = std::abs(z.y) < 0.9f ? kUp : kForward;
        x = glm::cross(alt, z);
    }
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    Quat q = glm::normalize(glm::quat_cast(m));
    if (q.w < 0.f) q = -q;
    return q;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * clamp01(t);
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, clamp01(t)));
}

Vec3 slerp(const Vec3& a, const Vec3& b, float t) {
    t = clamp01(t);
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return lerp(a, b, t);
    const Vec3 da = a / la, db = b / lb;
    const float cosAngle = std::clamp(glm::dot(da, db), -1.f, 1.f);
    Vec3 side = db - da * cosAngle;
    const float sideLen = glm::length(side);
    if (sideLen < 1e-6f) {
        if (cosAngle > 0.f) return da * (la + (lb - la) * t);
        // Opposite arrows: any great circle will do; take one through a fixed axis.
        side = glm::cross(da, std::fabs(da.y) < 0.9f ? kUp : kRight);
    }
    side = glm::normalize(side);
    const float angle = std::acos(cosAngle) * t;
    return (da * std::cos(angle) + side * std::sin(angle)) * (la + (lb - la) * t);
}

float deltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

float angleBetween(const Quat& a, const Quat& b) {
    // From the relative rotation's sine and cosine of the half angle: acos of a dot product
    // near 1 cannot resolve less than about 0.04 degrees in float, which would leave
    // rotateTowards short of small targets.
    const Quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    const float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.f * std::atan2(s, std::abs(d.w)) * kRad;
}

Quat rotateTowards(const Quat& a, const Quat& b, float maxDegrees) {
    const float angle = angleBetween(a, b);
    if (angle < 1e-6f) return b;
    return slerp(a, b, std::min(1.f, std::max(0.f, maxDegrees) / angle));
}

Vec3 moveTowards(const Vec3& p, const Vec3& q, float maxDistance) {
    const Vec3 d = q - p;
    const float len = glm::length(d);
    if (len <= maxDistance || len < 1e-9f) return q;
    return p + d / len * maxDistance;
}

float moveTowards(float a, float b, float maxDelta) {
    if (std::abs(b - a) <= maxDelta) return b;
    return a + (b > a ? maxDelta : -maxDelta);
}

float angleBetween(const Vec3& a, const Vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-9f || lb < 1e-9f) return 0.f;
    const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f);
    return std::acos(c) * kRad;
}

Vec3 Pose::toWorldPoint(const Vec3& local) const {
    return position + rotation * (scale * local);
}
Vec3 Pose::toLocalPoint(const Vec3& world) const {
    return (glm::inverse(rotation) * (world - position)) / scale;
}
Mat4 Pose::matrix() const {
    Mat4 m = glm::translate(Mat4(1.f), position) * glm::mat4_cast(rotation);
    return glm::scale(m, scale);
}
Pose Pose::compose(const Pose& child) const {
    return Pose{toWorldPoint(child.position), glm::normalize(rotation * child.rotation),
                scale * child.scale};
}
Pose Pose::relative(const Pose& world) const {
    return Pose{toLocalPoint(world.position),
                glm::normalize(glm::inverse(rotation) * world.rotation), world.scale / scale};
}

}  // namespace platform
