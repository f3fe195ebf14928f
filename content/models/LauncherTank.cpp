// The launcher tank: a tracked chassis carrying two box launchers on a turntable; each
// launcher's node origin is its launch point.
#include "TankParts.h"
#include "modelkit/RecipeMain.h"

using namespace tankparts;

void buildModel(Model& m) {
    m.setBudget(1500);
    Part& hull = trackedHull(m, 6.4f, 3.3f, 0.8f, kSandPaint);
    hull.box({0.f, 1.6f, 2.2f}, {2.0f, 0.6f, 1.4f}, kSandPaint);  // cab
    hull.box({0.f, 1.7f, 2.95f}, {1.6f, 0.3f, 0.05f}, kGlass);
    Part& turret = hull.child("Turret", {0.f, 1.9f, -0.8f});
    turret.cylinder({0.f, 0.1f, 0.f}, 1.0f, 0.2f, 10, kOliveDark);
    turret.box({0.f, 0.45f, 0.f}, {0.5f, 0.6f, 0.6f}, kOliveDark);
    for (int side : {1, -1}) {
        const char* name = side > 0 ? "RightLauncher" : "LeftLauncher";
        // Box launcher, raised 20 degrees; its front face is the launch point.
        Part& l = turret.child(name, {side * 0.75f, 0.9f, 1.4f}, {-20, 0, 0});
        l.box({0.f, 0.f, -1.3f}, {0.8f, 0.7f, 2.6f}, kOlive);
        l.box({0.f, 0.f, 0.01f}, {0.6f, 0.5f, 0.04f}, kGunmetal);
        l.box({side * 0.41f, 0.f, -1.3f}, {0.03f, 0.3f, 1.0f}, kEnemyRed);
    }
    wreckClips(m, turret.position, "Turret");
}
