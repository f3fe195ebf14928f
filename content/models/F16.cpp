// The allied jet (hangar display, air strike and scenery fly-over): light-grey single-engine
// fighter with a bubble canopy, delta wings, blue markings.
#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

// Builds the whole jet in a single body node, with the nose towards +z and no moving parts. Wings
// and tailplanes are bare triangles mirrored by side, while the other parts are solid shapes. The
// one extra node is a point behind the nozzle.
void buildModel(Model& m) {
    m.setBudget(3000);
    Part& body = m.root("Body");
    body.extrude({{-7.0f, -0.3f},
                  {-2.0f, -0.7f},
                  {4.0f, -0.5f},
                  {6.5f, -0.1f},
                  {8.0f, 0.2f},
                  {6.5f, 0.5f},
                  {3.5f, 0.9f},
                  {-3.0f, 0.8f},
                  {-7.0f, 0.5f}},
                 1.3f, kPlayerGrey);
    // The turn of +90 about x points the narrow end forwards; the cone starts at z 7.9, just
    // inside the nose tip at 8.0.
    body.cone({0.f, 0.2f, 8.6f}, 0.4f, 0.02f, 1.4f, 8, kGreyDark, {90, 0, 0});  // radome
    body.sphere({0.f, 0.95f, 3.6f}, {0.45f, 0.45f, 1.6f}, 10, 5, kGlass);
    body.wedge({0.f, -0.8f, 1.5f}, {1.1f, 0.5f, 2.0f}, {1.2f, 2.6f}, 0.f, kGreyDark);  // intake
    // Spans z -6.9 to -7.7, overlapping the fuselage's end at -7.0. The "Exhaust" point at -7.8
    // sits 0.1 behind it, so move them together.
    body.cylinder({0.f, 0.0f, -7.3f}, 0.55f, 0.8f, 10, kGunmetal, {90, 0, 0});         // nozzle
    // Wings: flat delta plates, thicker at the root.
    for (int side : {1, -1}) {
        // Each plate is a pair of triangles, one facing up and one down, held slightly apart so
        // the two do not share a plane. The wing's gap is 0.1, the tailplane's 0.02.
        const Vec3 up(0, 1, 0), down(0, -1, 0);
        body.face({side * 0.6f, 0.05f, 1.8f}, {side * 4.9f, 0.05f, -3.2f},
                  {side * 0.6f, 0.05f, -4.5f}, up, kPlayerGrey);
        body.face({side * 0.6f, -0.05f, 1.8f}, {side * 4.9f, -0.05f, -3.2f},
                  {side * 0.6f, -0.05f, -4.5f}, down, kPlayerGrey);
        body.box({side * 4.9f, 0.05f, -3.6f}, {0.12f, 0.12f, 1.6f}, kPlayerWhite);  // wingtip rail
        body.face({side * 0.6f, 0.f, -4.6f}, {side * 2.6f, 0.f, -6.8f}, {side * 0.6f, 0.f, -7.0f},
                  up, kPlayerGrey);
        body.face({side * 0.6f, -0.02f, -4.6f}, {side * 2.6f, -0.02f, -6.8f},
                  {side * 0.6f, -0.02f, -7.0f}, down, kPlayerGrey);
        body.box({side * 2.8f, 0.15f, -2.2f}, {0.5f, 0.02f, 0.5f}, kPlayerBlue);  // roundel
    }
    body.extrude({{-4.2f, 0.8f}, {-6.9f, 0.8f}, {-7.3f, 3.6f}, {-6.2f, 3.6f}}, 0.14f, kPlayerGrey);
    // Wider than the fin by 0.02, so the band shows on both sides.
    body.box({0.f, 3.1f, -6.9f}, {0.16f, 0.5f, 0.8f}, kPlayerBlue);
    body.point("Exhaust", {0.f, 0.f, -7.8f});
}
