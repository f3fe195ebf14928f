// The enemy helicopter: a dark olive transport with red markings; clip "Fly" turns the
// rotors and rocks the body gently.
#include "modelkit/Kit.h"
#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

// Builds the fixed airframe in the body node and hangs the two rotors from it as children, then
// defines a clip that addresses all three by name. A renamed node needs the same change in its
// track. Because the rotors are children, they follow the body's rocking while they spin.
void buildModel(Model& m) {
    m.setBudget(3000);
    Part& body = m.root("Body");
    body.extrude({{-3.0f, 0.0f},
                  {2.5f, -0.4f},
                  {4.2f, 0.0f},
                  {4.9f, 0.8f},
                  {4.2f, 1.6f},
                  {2.8f, 2.2f},
                  {-2.0f, 2.3f},
                  {-3.0f, 1.9f}},
                 2.1f, kOliveDark);
    body.sphere({0.f, 1.1f, 3.8f}, {0.95f, 0.7f, 0.9f}, 10, 5, kGlass);
    // Raises a housing on the roof, below the main rotor's origin at y 2.95.
    body.wedge({0.f, 2.5f, -0.3f}, {1.3f, 0.5f, 3.2f}, {0.9f, 2.4f}, 0.f, kOlive);
    body.cone({0.f, 1.4f, -6.0f}, 0.6f, 0.25f, 6.0f, 8, kOliveDark, {-90, 0, 0});
    body.extrude({{-8.2f, 1.2f}, {-9.2f, 1.3f}, {-9.7f, 3.3f}, {-9.0f, 3.3f}}, 0.16f, kOliveDark);
    body.box({0.f, 2.9f, -9.3f}, {0.2f, 0.4f, 0.6f}, kEnemyRed);
    for (int side : {1, -1}) {
        body.box({side * 1.06f, 1.3f, 0.2f}, {0.04f, 0.6f, 0.6f}, kEnemyRed);  // star plate
        // Thicker than the red plate by 0.01, so the white centre stands out from it.
        body.box({side * 1.06f, 1.3f, 0.2f}, {0.05f, 0.2f, 0.2f}, kPlayerWhite);
        body.box({side * 1.0f, -0.75f, 0.3f}, {0.14f, 0.12f, 4.2f}, kGunmetal);
        // Reaches from the skid's centre at y -0.75 up to -0.15, inside the belly, which is at
        // about -0.33 here.
        body.box({side * 0.9f, -0.45f, 1.6f}, {0.1f, 0.6f, 0.12f}, kGunmetal);
        body.box({side * 0.9f, -0.45f, -1.0f}, {0.1f, 0.6f, 0.12f}, kGunmetal);
    }
    Part& mainRotor = body.child("MainRotor", {0.f, 2.95f, -0.2f});
    mainRotor.cylinder({0.f, -0.1f, 0.f}, 0.3f, 0.3f, 8, kGunmetal);
    kit::mainBlades(mainRotor, 4, 7.0f, 0.45f, kGunmetal);
    Part& tailRotor = body.child("TailRotor", {0.2f, 2.6f, -9.4f});
    tailRotor.cylinder({0.05f, 0.f, 0.f}, 0.12f, 0.2f, 6, kGunmetal, {0, 0, 90});
    kit::tailBlades(tailRotor, 2, 2.2f, 0.25f, kGunmetal);

    // Rotor keys are 120 degrees apart, under a half turn, so the direction of spin stays clear
    // between them. The main rotor turns once in 0.3 s and the tail rotor twice. Each track ends
    // in the orientation it starts with, so a repeat joins without a jump.
    m.clip("Fly")
        .rotate("MainRotor", {0.f, 0.1f, 0.2f, 0.3f},
                {{0, 0, 0}, {0, 120, 0}, {0, 240, 0}, {0, 360, 0}})
        .rotate(
            "TailRotor", {0.f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f},
            {{0, 0, 0}, {120, 0, 0}, {240, 0, 0}, {0, 0, 0}, {120, 0, 0}, {240, 0, 0}, {0, 0, 0}})
        .rotate("Body", {0.f, 1.5f, 3.f}, {{-2, 0, 1.5f}, {-3, 0, -1.5f}, {-2, 0, 1.5f}});
}
