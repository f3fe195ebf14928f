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
    const float outer = 1.02f;  // the outer skin, 30 cm out
    for (int i = 0; i < steps; ++i) {
        const float a0 = 3.14159265f * i / steps, a1 = 3.14159265f * (i + 1) / steps;
        const Vec3 p0(std::cos(a0) * r, std::sin(a0) * r * 0.8f, 0),
            p1(std::cos(a1) * r, std::sin(a1) * r * 0.8f, 0);
        const Vec3 inward = -glm::normalize((p0 + p1) * 0.5f);
        const Color c = (i % 2) ? kGrey : kGreyDark;
        // The skin has a thickness: an outer face in the very plane of the inner one would
        // fight it for every pixel (the winner flips with the slightest turn of the camera).
        const Vec3 q0 = p0 * outer, q1 = p1 * outer;
        const Vec3 back(0, 0, -depth * 0.5f), front(0, 0, depth * 0.5f);
        h.face(p0 + back, p1 + back, p1 + front, inward, c);
        h.face(p0 + back, p1 + front, p0 + front, inward, c);
        h.face(q0 + back, q1 + back, q1 + front, -inward, c);
        h.face(q0 + back, q1 + front, q0 + front, -inward, c);
        // The rims between the two skins at the open front and at the back.
        for (const Vec3& end : {front, back}) {
            const Vec3 out(0, 0, end.z > 0.f ? 1.f : -1.f);
            h.face(p0 + end, p1 + end, q1 + end, out, c);
            h.face(p0 + end, q1 + end, q0 + end, out, c);
        }
        // Back wall.
        h.face(Vec3(0, 0, -depth * 0.5f), p0 + Vec3(0, 0, -depth * 0.5f),
               p1 + Vec3(0, 0, -depth * 0.5f), Vec3(0, 0, 1), kGreyDark);
    }
    for (int i = 0; i < 6; ++i)
        h.box({0.f, r * 0.8f - 0.15f, -depth * 0.5f + i * 8.f}, {6.f, 0.3f, 0.3f}, kGunmetal);
    Part& floor = h.child("Floor", {0.f, 0.f, 0.f});
    floor.box({0.f, -0.1f, 0.f}, {30.f, 0.2f, depth}, kConcrete);
    floor.box({0.f, 0.01f, 0.f}, {0.3f, 0.02f, depth - 4.f}, kTracer);
    floor.cylinder({0.f, 0.02f, 2.f}, 7.f, 0.04f, 16, kGreyDark);
    // Warning lights in the four corners, at head height on the walls.
    const Vec3 corners[] = {
        {-13.5f, 3.f, -18.f}, {13.5f, 3.f, -18.f}, {-14.5f, 3.f, 15.f}, {14.5f, 3.f, 15.f}};
    for (int i = 0; i < 4; ++i) {
        Part& light = h.child("Light_" + std::to_string(i + 1), corners[i]);
        light.box({0.f, -0.25f, 0.f}, {0.3f, 0.2f, 0.3f}, kGunmetal);
        light.sphere({0.f, 0.f, 0.f}, {0.22f, 0.22f, 0.22f}, 8, 4, kLightRed);
    }
}
