// The player's attack helicopter: slim tandem-cockpit body in light grey with a blue band,
// a chin gun, stub wings with rocket pods and missile tubes.
#include <cmath>

#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

namespace {
// Spreads count blades evenly around the rotor's y axis. Each box is long in z and turned by the
// same angle that gives dir, so it points outwards. Its centre lies half a length plus 0.2 out:
// with length 6.3 the blade runs from 0.2 to 6.5, and the hub must cover the inner gap.
void blades(Part& rotor, int count, float length, float chord, float thick, Color c) {
    for (int i = 0; i < count; ++i) {
        const float a = 360.f / count * i;
        const Vec3 dir(std::sin(glm::radians(a)), 0.f, std::cos(glm::radians(a)));
        rotor.box(dir * (length * 0.5f + 0.2f), Vec3(chord, thick, length), c, Vec3(0, a, 0));
    }
}
}  // namespace

// Fixed shapes go straight into the body, while the rotors, chin gun, pods and tubes become child
// nodes with coordinates relative to their own origins. Moving a child's origin therefore carries
// its shapes and points along, and turning it pivots them there.
void buildModel(Model& m) {
    m.setBudget(3000);
    Part& body = m.root("Body");
    // Side profile of the fuselage, nose at +z.
    body.extrude({{-3.2f, 0.1f},
                  {1.8f, -0.35f},
                  {3.9f, -0.1f},
                  {5.1f, 0.4f},
                  {5.5f, 0.85f},
                  {4.8f, 1.2f},
                  {1.2f, 1.55f},
                  {-1.2f, 1.95f},
                  {-3.2f, 1.55f}},
                 1.45f, kPlayerGrey);
    // At 1.49 wide against the fuselage's 1.45, the band stands 0.02 proud on each side; at equal
    // widths the surfaces would coincide.
    body.box({0.f, 0.75f, 0.9f}, {1.49f, 0.22f, 6.2f}, kPlayerBlue);
    body.sphere({0.f, 1.45f, 2.5f}, {0.62f, 0.55f, 1.9f}, 10, 5, kGlass);
    body.wedge({0.f, 2.05f, -0.7f}, {1.25f, 0.6f, 3.2f}, {0.9f, 2.2f}, -0.2f, kPlayerGrey);
    body.cylinder({0.f, 2.1f, -2.4f}, 0.35f, 0.6f, 8, kGreyDark, {-90, 0, 0});  // exhaust
    // Tail boom, fin and stabiliser.
    body.cone({0.f, 1.05f, -5.9f}, 0.55f, 0.22f, 5.6f, 8, kPlayerGrey, {-90, 0, 0});
    body.extrude({{-8.0f, 0.8f}, {-8.95f, 0.9f}, {-9.4f, 3.1f}, {-8.7f, 3.1f}}, 0.14f, kPlayerGrey);
    // Slightly thicker than the fin (0.16 against 0.14), so the blue shows on both sides.
    body.box({0.f, 2.95f, -9.05f}, {0.16f, 0.3f, 0.75f}, kPlayerBlue);
    body.wedge({0.f, 1.1f, -7.7f}, {2.6f, 0.08f, 0.7f}, {2.0f, 0.5f}, -0.05f, kPlayerGrey);
    // Stub wings.
    body.wedge({0.f, 0.75f, 0.3f}, {4.6f, 0.14f, 1.3f}, {4.2f, 1.0f}, -0.1f, kPlayerGrey);
    body.box({2.25f, 0.75f, 0.3f}, {0.12f, 0.16f, 1.32f}, kPlayerWhite);
    body.box({-2.25f, 0.75f, 0.3f}, {0.12f, 0.16f, 1.32f}, kPlayerWhite);
    // Skids.
    for (float x : {-0.95f, 0.95f}) {
        body.box({x, -1.05f, 0.6f}, {0.12f, 0.1f, 4.4f}, kGunmetal);
        // The negative turn about x lifts the front end, giving the skid an upturned tip.
        body.box({x, -1.0f, 2.9f}, {0.12f, 0.1f, 0.4f}, kGunmetal, {-30, 0, 0});
        // The sign of the tilt follows the side, so the feet splay outwards: on the right the
        // strut's centre is at x 0.81 and its foot at about 0.94, meeting the skid at 0.95.
        body.box({x * 0.85f, -0.65f, 1.9f}, {0.08f, 0.8f, 0.1f}, kGunmetal,
                 {0, 0, x > 0 ? 20.f : -20.f});
        body.box({x * 0.85f, -0.65f, -0.7f}, {0.08f, 0.8f, 0.1f}, kGunmetal,
                 {0, 0, x > 0 ? 20.f : -20.f});
    }

    Part& mainRotor = body.child("MainRotor", {0.f, 2.55f, -0.4f});
    mainRotor.cylinder({0.f, -0.15f, 0.f}, 0.12f, 0.5f, 6, kGunmetal);
    mainRotor.cylinder({0.f, 0.1f, 0.f}, 0.3f, 0.2f, 8, kGunmetal);
    blades(mainRotor, 4, 6.3f, 0.42f, 0.05f, kGreyDark);

    // The x offset of 0.2 keeps the rotor clear of the fin, whose half thickness is 0.07.
    Part& tailRotor = body.child("TailRotor", {0.2f, 2.3f, -9.2f});
    tailRotor.cylinder({0.05f, 0.f, 0.f}, 0.12f, 0.2f, 6, kGunmetal, {0, 0, 90});
    tailRotor.box({0.1f, 0.f, 0.f}, {0.04f, 2.0f, 0.2f}, kGreyDark);
    // The same blade turned 90 degrees about x, which makes a cross in the plane the rotor spins
    // in.
    tailRotor.box({0.1f, 0.f, 0.f}, {0.04f, 2.0f, 0.2f}, kGreyDark, {90, 0, 0});
    tailRotor.box({0.11f, 0.9f, 0.f}, {0.04f, 0.2f, 0.21f}, kPlayerWhite);

    // Chin gun: the turret turns, the muzzles sit at the barrel tips.
    Part& turret = body.child("GunTurret", {0.f, -0.2f, 4.4f});
    turret.sphere({0.f, 0.f, 0.f}, {0.35f, 0.3f, 0.4f}, 8, 4, kGunmetal);
    for (float x : {-0.12f, 0.12f})
        turret.cylinder({x, -0.05f, 0.75f}, 0.05f, 1.1f, 6, kGunmetal, {90, 0, 0});
    // The barrels end at z 1.3 (0.75 plus half of 1.1), so the muzzle points lie 0.05 ahead of
    // them; a change of barrel length must move both points.
    turret.point("GunMuzzle_Right", {0.12f, -0.05f, 1.35f});
    turret.point("GunMuzzle_Left", {-0.12f, -0.05f, 1.35f});

    // Rocket pods and missile tubes: each node's origin is its launch point, at the front.
    for (int side : {1, -1}) {
        const char* s = side > 0 ? "Right" : "Left";
        Part& pod = body.child(std::string("RocketPod_") + s, {side * 1.35f, 0.4f, 1.2f});
        // Centred half its length behind the origin, the pod runs from z -1.7 to 0, which keeps
        // the launch point at its mouth.
        pod.cylinder({0.f, 0.f, -0.85f}, 0.27f, 1.7f, 8, kOliveDark, {90, 0, 0});
        pod.cylinder({0.f, 0.f, 0.02f}, 0.22f, 0.06f, 8, kGunmetal, {90, 0, 0});
        // Bridges the pod's top at 0.27 and the underside of the stub wing.
        pod.box({0.f, 0.3f, -0.85f}, {0.08f, 0.15f, 0.6f}, kGunmetal);
        Part& tube = body.child(std::string("MissileTube_") + s, {side * 2.05f, 0.45f, 1.25f});
        tube.cylinder({0.f, 0.f, -0.95f}, 0.16f, 1.9f, 8, kPlayerWhite, {90, 0, 0});
        tube.cone({0.f, 0.f, 0.08f}, 0.16f, 0.05f, 0.16f, 8, kPlayerBlue, {90, 0, 0});
        tube.box({0.f, 0.22f, -0.9f}, {0.06f, 0.14f, 0.5f}, kGunmetal);
    }
    // The aiming axis: origin at the nose, forward along +z.
    body.point("AimPoint", {0.f, 0.2f, 5.7f});
}
