// The flight area's fence: a 600 m ring of posts with a band of warning panels, 80 m
// tall so no height in the flight band passes it. Its origin is the ring's centre.
#include <cmath>

#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

void buildModel(Model& m) {
    m.setBudget(3000);
    Part& f = m.root("Fence");
    const int segments = 96;
    const float radius = 600.f, top = 90.f, bottom = -20.f;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.f * 3.14159265f * i / segments,
                    a1 = 2.f * 3.14159265f * (i + 1) / segments;
        const Vec3 p0(std::sin(a0) * radius, 0, std::cos(a0) * radius),
            p1(std::sin(a1) * radius, 0, std::cos(a1) * radius);
        const Color c = (i % 2) ? kEnemyRed : kTracer;
        const Vec3 inward = -glm::normalize(p0 + p1);
        // Both sides face outwards from the panel so the fence shows from inside and out; the
        // two sides stand a little apart, or they would fight over the same pixels.
        for (const Vec3 n : {inward, -inward}) {
            const Vec3 o = n * 0.15f;
            f.face(p0 + o + Vec3(0, bottom, 0), p1 + o + Vec3(0, bottom, 0),
                   p1 + o + Vec3(0, top, 0), n, c);
            f.face(p0 + o + Vec3(0, bottom, 0), p1 + o + Vec3(0, top, 0), p0 + o + Vec3(0, top, 0),
                   n, c);
        }
        f.box(p0 + Vec3(0, (top + bottom) * 0.5f, 0), {0.6f, top - bottom, 0.6f}, kGreyDark,
              {0, glm::degrees(a0), 0});
    }
}
