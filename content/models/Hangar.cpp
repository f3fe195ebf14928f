// The menu hangar: an arched shed open to +z, a concrete floor where the aircraft stand,
// and four red warning lights ("Light_1" to "Light_4") whose nodes the scene gives lights.
#include <cmath>

#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

void buildModel(Model& m) {
    m.setBudget(3000);
    Part& h = m.root("Hangar");
    // The arch: a half-ring of panels seen from inside, 30 m wide, 40 m deep.
    const int steps = 14;
    const float r = 15.f, depth = 40.f;
    for (int i = 0; i < steps; ++i) {
        const float a0 = 3.14159265f * i / steps, a1 = 3.14159265f * (i + 1) / steps;
        const Vec3 p0(std::cos(a0) * r, std::sin(a0) * r * 0.8f, 0), p1(std::cos(a1) * r, std::sin(a1) * r * 0.8f, 0);
        const Vec3 inward = -glm::normalize((p0 + p1) * 0.5f);
        const Color c = (i % 2) ? kGrey : kGreyDark;
        for (const Vec3& facing : {inward, -inward}) {
            h.face(p0 + Vec3(0, 0, -depth * 0.5f), p1 + Vec3(0, 0, -depth * 0.5f), p1 + Vec3(0, 0, depth * 0.5f),
                   facing, c);
            h.face(p0 + Vec3(0, 0, -depth * 0.5f), p1 + Vec3(0, 0, depth * 0.5f), p0 + Vec3(0, 0, depth * 0.5f),
                   facing, c);
        }
        // Back wall.
        h.face(Vec3(0, 0, -depth * 0.5f), p0 + Vec3(0, 0, -depth * 0.5f), p1 + Vec3(0, 0, -depth * 0.5f),
               Vec3(0, 0, 1), kGreyDark);
    }
    for (int i = 0; i < 6; ++i) h.box({0.f, r * 0.8f - 0.15f, -depth * 0.5f + i * 8.f}, {6.f, 0.3f, 0.3f}, kGunmetal);
    Part& floor = h.child("Floor", {0.f, 0.f, 0.f});
    floor.box({0.f, -0.1f, 0.f}, {30.f, 0.2f, depth}, kConcrete);
    floor.box({0.f, 0.01f, 0.f}, {0.3f, 0.02f, depth - 4.f}, kTracer);
    floor.cylinder({0.f, 0.02f, 2.f}, 7.f, 0.04f, 16, kGreyDark);
    // Warning lights in the four corners, at head height on the walls.
    const Vec3 corners[] = {{-13.5f, 3.f, -18.f}, {13.5f, 3.f, -18.f}, {-14.5f, 3.f, 15.f}, {14.5f, 3.f, 15.f}};
    for (int i = 0; i < 4; ++i) {
        Part& light = h.child("Light_" + std::to_string(i + 1), corners[i]);
        light.box({0.f, -0.25f, 0.f}, {0.3f, 0.2f, 0.3f}, kGunmetal);
        light.sphere({0.f, 0.f, 0.f}, {0.22f, 0.22f, 0.22f}, 8, 4, kLightRed);
    }
}
