/*
 * Collects keyframe tracks for parts, one per call, and returns the clip so that calls chain; key
 * counts and time order are left to Model::validate.
 */
#include "modelkit/Clip.h"

#include <algorithm>

namespace modelkit {

Clip& Clip::rotate(const std::string& part, std::vector<float> times,
                   const std::vector<Vec3>& eulerDeg) {
    // The Euler degrees are kept beside the quaternions because Model::validate compares the key
    // count with values for rotations too.
    Track t{part, Path::Rotation, std::move(times), eulerDeg, {}};
    for (const Vec3& e : eulerDeg) {
        Quat q = euler(e);
        // Keep neighbouring keys in one hemisphere so interpolation takes the short way.
        if (!t.rotations.empty() && glm::dot(t.rotations.back(), q) < 0.f) q = -q;
        t.rotations.push_back(q);
    }
    tracks_.push_back(std::move(t));
    return *this;
}

Clip& Clip::move(const std::string& part, std::vector<float> times, std::vector<Vec3> positions) {
    tracks_.push_back({part, Path::Translation, std::move(times), std::move(positions), {}});
    return *this;
}

Clip& Clip::scale(const std::string& part, std::vector<float> times, std::vector<Vec3> scales) {
    tracks_.push_back({part, Path::Scale, std::move(times), std::move(scales), {}});
    return *this;
}

// Relies on rising times, so that a track's last key is its latest; without keys it gives 0.
float Clip::duration() const {
    float d = 0.f;
    for (const Track& t : tracks_)
        if (!t.times.empty()) d = std::max(d, t.times.back());
    return d;
}

}  // namespace modelkit
