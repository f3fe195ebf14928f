#pragma once
// What the enemy tracked vehicles share: a sloped hull on two track runs, and the clips of
// their state machines ("Idle" while intact, "Destroyed" when the "Destroy" flag is set).
#include "modelkit/Kit.h"
#include "modelkit/Model.h"
#include "modelkit/Palette.h"

namespace tankparts {

using namespace modelkit;
using namespace modelkit::palette;

/// Hull node "Hull" with its origin on the ground, tracks included.
inline Part& trackedHull(Model& m, float length, float width, float height, Color paint) {
    Part& hull = m.root("Hull");
    hull.wedge({0.f, 0.55f + height * 0.5f, 0.f}, {width - 0.6f, height, length},
               {width - 0.9f, length - 1.2f}, -0.2f, paint);
    hull.box({0.f, 0.5f, 0.f}, {width - 0.8f, 0.4f, length - 0.6f}, kOliveDark);
    kit::trackRun(hull, width * 0.5f - 0.3f, 0.45f, length, 0.55f, 0.4f, 5, kRubber, kGreyDark);
    kit::trackRun(hull, -(width * 0.5f - 0.3f), 0.45f, length, 0.55f, 0.4f, 5, kRubber, kGreyDark);
    // Enemy markings on both flanks and the rear.
    for (int side : {1, -1})
        hull.box({side * (width * 0.5f - 0.55f), 0.6f + height * 0.5f, -length * 0.2f},
                 {0.04f, 0.4f, 0.8f}, kEnemyRed, {0, 0, side * 0.f});
    return hull;
}

/// "Idle" holds the rest pose; "Destroyed" jolts the hull, throws `top` up and tilted,
/// and settles everything lower and askew.
inline void wreckClips(Model& m, const Vec3& topRest, const char* top) {
    m.clip("Idle").move("Hull", {0.f, 1.f}, {{0, 0, 0}, {0, 0, 0}});
    m.clip("Destroyed")
        .move("Hull", {0.f, 0.15f, 0.5f, 2.0f},
              {{0, 0, 0}, {0, 0.4f, 0}, {0, -0.1f, 0}, {0, -0.5f, 0}})
        .rotate("Hull", {0.f, 0.15f, 0.5f, 2.0f}, {{0, 0, 0}, {-6, 2, 4}, {3, 3, -3}, {4, 5, -6}})
        .move(top, {0.f, 0.3f, 0.8f, 2.0f},
              {topRest, topRest + Vec3(0.3f, 2.5f, -0.4f), topRest + Vec3(0.6f, 0.4f, -0.8f),
               topRest + Vec3(0.7f, -0.2f, -0.9f)})
        .rotate(top, {0.f, 0.3f, 0.8f, 2.0f},
                {{0, 0, 0}, {-25, 40, 20}, {-15, 60, 28}, {-12, 62, 30}});
}

}  // namespace tankparts
