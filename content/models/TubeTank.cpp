// The tube tank: a low tracked hull with one long missile tube on a turret; the tube's node
// origin is the launch point.
#include "TankParts.h"
#include "modelkit/RecipeMain.h"

using namespace tankparts;

void buildModel(Model& m) {
    m.setBudget(1500);
    Part& hull = trackedHull(m, 6.0f, 3.2f, 0.8f, kOlive);
    Part& turret = hull.child("Turret", {0.f, 1.75f, -0.4f});
    turret.wedge({0.f, 0.3f, 0.f}, {2.0f, 0.6f, 2.4f}, {1.4f, 1.6f}, -0.1f, kOlive);
    turret.box({0.f, 0.75f, -0.2f}, {0.4f, 0.3f, 0.8f}, kOliveDark);
    Part& tube = turret.child("MissileTube", {0.55f, 1.0f, 2.2f}, {-15, 0, 0});
    tube.cylinder({0.f, 0.f, -1.6f}, 0.3f, 3.2f, 10, kOliveDark, {90, 0, 0});
    tube.cylinder({0.f, 0.f, -0.02f}, 0.33f, 0.12f, 10, kEnemyRed, {90, 0, 0});
    tube.box({0.f, -0.4f, -1.6f}, {0.2f, 0.5f, 0.3f}, kGunmetal);
    wreckClips(m, turret.position, "Turret");
}
