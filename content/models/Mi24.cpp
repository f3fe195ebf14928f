// The second player helicopter: a heavy gunship with a stepped double canopy, a troop
// cabin, broad stub wings and a five-blade rotor. Sand and olive with the player's blue.
#include "modelkit/Kit.h"
#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

void buildModel(Model& m) {
    m.setBudget(3000);
    Part& body = m.root("Body");
    // The outline is a side profile in (z, y) pairs, and 2.0 is the hull's width across x, so the
    // flanks stand at x = 1 and x = -1. The olive and blue boxes below are 2.04 and 2.05 wide,
    // which leaves them 0.02 and 0.025 proud of each flank; at 2.0 they would share its plane and
    // flicker.
    body.extrude({{-4.0f, 0.2f},
                  {2.5f, -0.6f},
                  {4.6f, -0.4f},
                  {6.2f, 0.1f},
                  {6.7f, 0.6f},
                  {6.2f, 1.0f},
                  {4.8f, 1.2f},
                  {3.6f, 1.9f},
                  {1.8f, 2.3f},
                  {-1.8f, 2.4f},
                  {-4.0f, 1.8f}},
                 2.0f, kSandPaint);
    body.box({0.f, 0.6f, 0.5f}, {2.04f, 0.35f, 7.5f}, kOlive);
    body.box({0.f, 0.2f, 0.6f}, {2.05f, 0.12f, 4.0f}, kPlayerBlue);
    // Stepped canopies: gunner in front and below, pilot behind and above.
    body.sphere({0.f, 0.95f, 5.2f}, {0.65f, 0.55f, 1.1f}, 10, 5, kGlass);
    // Both canopies are whole ellipsoids sunk into the hull, and just the part above the roofline
    // shows. Here the top is at 1.75 + 0.6 = 2.35 over a roof of 1.9 at z = 3.6.
    body.sphere({0.f, 1.75f, 3.6f}, {0.75f, 0.6f, 1.1f}, 10, 5, kGlass);
    // Engines and the rotor mast fairing.
    for (float x : {-0.6f, 0.6f}) {
        body.cylinder({x, 2.6f, 0.3f}, 0.45f, 4.0f, 8, kOlive, {90, 0, 0});
        // A cone's second radius is at its +y end, and -90 about x turns that end to the rear, so
        // the exhaust narrows backwards. It spans z -1.7 to -2.7 and starts where the engine
        // cylinder ends (0.3 - 2.0 = -1.7).
        body.cone({x, 2.6f, -2.2f}, 0.42f, 0.3f, 1.0f, 8, kGreyDark, {-90, 0, 0});
    }
    body.wedge({0.f, 3.05f, -0.2f}, {1.0f, 0.5f, 2.2f}, {0.6f, 1.2f}, 0.f, kSandPaint);
    // Tail boom with a swept fin and the tailplane.
    body.cone({0.f, 1.5f, -7.2f}, 0.7f, 0.3f, 6.5f, 8, kSandPaint, {-90, 0, 0});
    body.extrude({{-9.6f, 1.4f}, {-10.9f, 1.6f}, {-11.6f, 4.0f}, {-10.9f, 4.0f}}, 0.18f, kOlive);
    body.wedge({0.f, 1.6f, -9.8f}, {3.2f, 0.1f, 0.9f}, {2.6f, 0.6f}, -0.1f, kOlive);
    body.box({0.f, 3.7f, -11.15f}, {0.2f, 0.35f, 0.7f}, kPlayerBlue);
    // Broad anhedral stub wings with two pylons each side.
    for (int side : {1, -1}) {
        // The roll changes sign with the side so that both tips droop. The inner edge, near |x| =
        // 0.8, is buried in the hull, whose half width is 1.0.
        body.wedge({side * 1.9f, 0.95f, 0.3f}, {2.2f, 0.16f, 1.8f}, {2.0f, 1.4f}, -0.15f, kOlive,
                   {0, 0, side * -8.f});
        body.box({side * 3.0f, 0.75f, 0.3f}, {0.14f, 0.2f, 1.82f}, kPlayerWhite,
                 {0, 0, side * -8.f});
    }
    // Wheels.
    for (float x : {-1.2f, 1.2f}) {
        kit::wheel(body, {x, -0.9f, -0.8f}, 0.4f, 0.25f, kRubber, kGrey);
        // The strut splays outward: its lower end is at about 1.02 + 0.45 * sin 20 = 1.17, close
        // to the wheel at 1.2.
        body.box({x * 0.85f, -0.4f, -0.8f}, {0.12f, 0.9f, 0.12f}, kGunmetal,
                 {0, 0, x > 0 ? 20.f : -20.f});
    }
    kit::wheel(body, {0.f, -0.95f, 4.3f}, 0.3f, 0.2f, kRubber, kGrey);
    body.box({0.f, -0.6f, 4.3f}, {0.12f, 0.6f, 0.12f}, kGunmetal);

    Part& mainRotor = body.child("MainRotor", {0.f, 3.55f, -0.2f});
    mainRotor.cylinder({0.f, -0.15f, 0.f}, 0.15f, 0.5f, 6, kGunmetal);
    mainRotor.cylinder({0.f, 0.1f, 0.f}, 0.45f, 0.25f, 8, kGunmetal);
    kit::mainBlades(mainRotor, 5, 8.2f, 0.55f, kGreyDark, 0.06f);

    // The tail rotor sits on the left of the fin.
    Part& tailRotor = body.child("TailRotor", {-0.25f, 3.2f, -11.1f});
    tailRotor.cylinder({-0.05f, 0.f, 0.f}, 0.15f, 0.25f, 6, kGunmetal, {0, 0, 90});
    kit::tailBlades(tailRotor, 3, 1.6f, 0.28f, kGreyDark);

    Part& turret = body.child("GunTurret", {0.f, -0.45f, 6.0f});
    turret.sphere({0.f, 0.f, 0.f}, {0.4f, 0.35f, 0.4f}, 8, 4, kGunmetal);
    for (float x : {-0.13f, 0.13f})
        turret.cylinder({x, -0.05f, 0.7f}, 0.06f, 1.0f, 6, kGunmetal, {90, 0, 0});
    // The muzzle points belong to the turret, so they follow it when it turns. They share the
    // barrels' x and y and sit 0.05 beyond the barrel ends at z = 1.2; move them together with the
    // barrels.
    turret.point("GunMuzzle_Right", {0.13f, -0.05f, 1.25f});
    turret.point("GunMuzzle_Left", {-0.13f, -0.05f, 1.25f});

    for (int side : {1, -1}) {
        const char* s = side > 0 ? "Right" : "Left";
        // Pod and tube bodies run backwards from their node's origin, which therefore marks the
        // front opening: the pod's centre is at -0.95, half its length of 1.9. Change both numbers
        // together.
        Part& pod = body.child(std::string("RocketPod_") + s, {side * 2.0f, 0.45f, 1.3f});
        pod.cylinder({0.f, 0.f, -0.95f}, 0.32f, 1.9f, 8, kOliveDark, {90, 0, 0});
        pod.cylinder({0.f, 0.f, 0.02f}, 0.26f, 0.06f, 8, kGunmetal, {90, 0, 0});
        pod.box({0.f, 0.35f, -0.95f}, {0.1f, 0.2f, 0.8f}, kGunmetal);
        Part& tube = body.child(std::string("MissileTube_") + s, {side * 3.05f, 0.4f, 1.3f});
        tube.cylinder({0.f, 0.f, -1.0f}, 0.17f, 2.0f, 8, kPlayerWhite, {90, 0, 0});
        tube.cone({0.f, 0.f, 0.08f}, 0.17f, 0.05f, 0.16f, 8, kPlayerBlue, {90, 0, 0});
        tube.box({0.f, 0.24f, -1.0f}, {0.07f, 0.18f, 0.6f}, kGunmetal);
    }
    body.point("AimPoint", {0.f, 0.1f, 6.9f});
}
