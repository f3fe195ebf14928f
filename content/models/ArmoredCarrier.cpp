// The armoured carrier: an eight-wheeled, boat-nosed box with a small cupola; no weapon.
#include "TankParts.h"
#include "modelkit/RecipeMain.h"

using namespace tankparts;

// Fixes the wheels and side plates to the hull, then adds the cupola as a child node whose shapes
// are placed relative to its own origin. The cupola's position and name go to wreckClips last,
// once the node exists.
void buildModel(Model& m) {
    m.setBudget(1500);
    Part& hull = m.root("Hull");
    hull.wedge({0.f, 1.5f, 0.f}, {2.8f, 1.4f, 7.0f}, {2.2f, 5.6f}, -0.4f, kSandPaint);
    hull.wedge({0.f, 2.3f, 3.0f}, {2.2f, 0.2f, 0.9f}, {2.0f, 0.1f}, 0.4f, kSandPaint);
    hull.box({0.f, 0.85f, 0.f}, {2.4f, 0.3f, 6.6f}, kOliveDark);
    // Mirrors each side: wheels at z -2.5, -0.9, 0.7 and 2.3, then one red plate.
    for (int side : {1, -1}) {
        for (int i = 0; i < 4; ++i)
            kit::wheel(hull, {side * 1.35f, 0.6f, -2.5f + i * 1.6f}, 0.6f, 0.45f, kRubber,
                       kGreyDark);
        hull.box({side * 1.41f, 1.6f, -0.5f}, {0.04f, 0.5f, 1.0f}, kEnemyRed);
    }
    Part& cupola = hull.child("Cupola", {0.f, 2.2f, 0.8f});
    cupola.cylinder({0.f, 0.2f, 0.f}, 0.5f, 0.4f, 8, kOlive);
    cupola.cylinder({0.f, 0.3f, 0.8f}, 0.06f, 1.0f, 6, kGunmetal, {90, 0, 0});
    wreckClips(m, cupola.position, "Cupola");
}
