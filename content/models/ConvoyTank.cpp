// The convoy tank: hull and turret are separate nodes (the destruction rule burns each
// renderer), long gun forward.
#include "TankParts.h"
#include "modelkit/RecipeMain.h"

using namespace tankparts;

void buildModel(Model& m) {
    m.setBudget(1500);
    Part& hull = trackedHull(m, 6.8f, 3.4f, 0.9f, kOlive);
    hull.box({0.f, 1.5f, -3.2f}, {1.8f, 0.3f, 0.3f}, kGreyDark);  // exhaust deck
    Part& turret = hull.child("Turret", {0.f, 1.95f, -0.3f});
    turret.wedge({0.f, 0.35f, 0.f}, {2.3f, 0.7f, 3.0f}, {1.7f, 2.2f}, -0.2f, kOlive);
    turret.cylinder({0.f, 0.85f, -0.6f}, 0.35f, 0.3f, 8, kOliveDark);  // hatch
    turret.cylinder({0.f, 0.35f, 3.1f}, 0.13f, 3.4f, 8, kOliveDark, {90, 0, 0});
    turret.cylinder({0.f, 0.35f, 4.7f}, 0.18f, 0.4f, 8, kGunmetal, {90, 0, 0});
    turret.box({0.f, 0.5f, 0.f}, {2.34f, 0.12f, 0.25f}, kEnemyRed);
    turret.point("Muzzle", {0.f, 0.35f, 4.95f});
}
