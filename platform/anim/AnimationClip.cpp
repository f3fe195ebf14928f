/*
 * Reads one channel of a clip at a given time: finds the keys on either side, works out how far
 * between them the time lies and blends by the channel's interpolation. Times outside the keys get
 * the first or last value, so wrapping a clip is left to the caller.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace platform {

namespace {

Vec4 slerpRotation(const Vec4& a, Vec4 b, float t) {
    const Quat qa = makeQuat(a.x, a.y, a.z, a.w);
    const Quat qb = makeQuat(b.x, b.y, b.z, b.w);
    const Quat q = glm::slerp(qa, qb, t);  // GLM takes the shorter arc
    return Vec4(q.x, q.y, q.z, q.w);
}

Vec4 normalised(const Vec4& q) {
    const float len = glm::length(q);
    // A quaternion of almost no length has no usable direction, so it becomes the identity instead
    // of being divided by nearly zero.
    return len > 1e-8f ? q / len : Vec4(0, 0, 0, 1);
}

}  // namespace

Vec4 AnimationClip::sample(const ClipChannel& ch, float time) {
    const size_t keys = ch.times.size();
    const bool cubic = ch.interpolation == ClipInterpolation::CubicSpline;
    const size_t stride = cubic ? 3 : 1;
    // Guards the indexing below: a cubic channel needs three values per key, the others one.
    if (keys == 0 || ch.values.size() < keys * stride) return Vec4(0, 0, 0, 1);
    // In a cubic channel the value is the middle of each triple, so key 2 is at index 7.
    auto value = [&](size_t k) { return ch.values[k * stride + (cubic ? 1 : 0)]; };
    const bool rotation = ch.property == ClipProperty::Rotation;
    auto finish = [&](const Vec4& v) { return rotation ? normalised(v) : v; };

    // These two returns leave only times strictly inside the key range, so both k and k + 1 exist
    // below.
    if (time <= ch.times.front() || keys == 1) return finish(value(0));
    if (time >= ch.times.back()) return finish(value(keys - 1));
    // The key at or before `time`.
    const size_t k = static_cast<size_t>(std::upper_bound(ch.times.begin(), ch.times.end(), time) -
                                         ch.times.begin()) -
                     1;
    const float t0 = ch.times[k], t1 = ch.times[k + 1];
    const float span = t1 - t0;
    // With keys at 0, 1 and 3 s and a time of 2 s, k is 1, the span 2 and u 0.5.
    const float u = span > 0.f ? (time - t0) / span : 0.f;
    switch (ch.interpolation) {
        case ClipInterpolation::Step:
            return finish(value(k));
        case ClipInterpolation::Linear:
            return rotation ? slerpRotation(value(k), value(k + 1), u)
                            : glm::mix(value(k), value(k + 1), u);
        case ClipInterpolation::CubicSpline: {
            // Hermite spline with the tangents scaled by the key interval, as glTF defines.
            const Vec4 p0 = value(k), p1 = value(k + 1);
            // The out-tangent of key k and the in-tangent of the next: for k = 0, indices 2 and 3.
            const Vec4 m0 = ch.values[k * 3 + 2] * span, m1 = ch.values[(k + 1) * 3] * span;
            const float u2 = u * u, u3 = u2 * u;
            return finish((2 * u3 - 3 * u2 + 1) * p0 + (u3 - 2 * u2 + u) * m0 +
                          (-2 * u3 + 3 * u2) * p1 + (u3 - u2) * m1);
        }
    }
    return finish(value(k));
}

}  // namespace platform
