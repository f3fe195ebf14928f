#pragma once
// Recurring assemblies that several recipes share: rotor blades, running gear, tracks.
#include <cmath>

#include "modelkit/Part.h"

namespace modelkit::kit {

/// `count` blades around the part's origin in its x-z plane (a main rotor).
inline void mainBlades(Part& rotor, int count, float length, float chord, Color c,
                       float thick = 0.05f) {
    for (int i = 0; i < count; ++i) {
        const float a = 360.f / count * i;
        const Vec3 dir(std::sin(glm::radians(a)), 0.f, std::cos(glm::radians(a)));
        rotor.box(dir * (length * 0.5f + 0.2f), Vec3(chord, thick, length), c, Vec3(0, a, 0));
    }
}

/// `count` blades in the part's y-z plane, turning about x (a tail rotor).
inline void tailBlades(Part& rotor, int count, float length, float chord, Color c) {
    for (int i = 0; i < count; ++i) {
        const float a = 360.f / count * i;
        const Vec3 dir(0.f, std::cos(glm::radians(a)), std::sin(glm::radians(a)));
        rotor.box(dir * (length * 0.5f), Vec3(0.04f, length, chord), c, Vec3(a, 0, 0));
    }
}

/// A row of road wheels along z on the side at x, with the track run around them.
inline void trackRun(Part& hull, float x, float y, float length, float width, float wheelR,
                     int wheels, Color track, Color wheel) {
    hull.box({x, y + wheelR, 0.f}, {width, 0.1f, length}, track);                   // top run
    hull.box({x, y - wheelR + 0.05f, 0.f}, {width, 0.1f, length - wheelR}, track);  // ground run
    hull.cylinder({x, y, length * 0.5f - 0.05f}, wheelR, width, 8, track, {0, 0, 90});
    hull.cylinder({x, y, -length * 0.5f + 0.05f}, wheelR, width, 8, track, {0, 0, 90});
    for (int i = 0; i < wheels; ++i) {
        const float z =
            -length * 0.5f + wheelR + (length - 2 * wheelR) * i / std::max(1, wheels - 1);
        hull.cylinder({x + (x > 0 ? 0.02f : -0.02f), y - 0.05f, z}, wheelR * 0.8f,
                      width * 0.9f + 0.04f, 8, wheel, {0, 0, 90});
    }
}

/// A wheel with its axle along x.
inline void wheel(Part& p, const Vec3& at, float r, float width, Color tyre, Color hub) {
    p.cylinder(at, r, width, 10, tyre, {0, 0, 90});
    p.cylinder(at + Vec3(at.x > 0 ? width * 0.5f : -width * 0.5f, 0, 0), r * 0.5f, 0.04f, 6, hub,
               {0, 0, 90});
}

}  // namespace modelkit::kit
