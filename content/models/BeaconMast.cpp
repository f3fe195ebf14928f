// A signal mast of the enemy's camps: a tapered steel pylon on a concrete foot with a red
// lamp on top ("Lamp", a point node where the pulsing light and its glass sit).
#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

void buildModel(Model& m) {
    m.setBudget(300);
    Part& mast = m.root("Mast");
    mast.box({0.f, 0.2f, 0.f}, {1.4f, 0.4f, 1.4f}, kConcrete);
    mast.cone({0.f, 3.1f, 0.f}, 0.55f, 0.12f, 5.4f, 4, kGreyDark, {0, 45, 0});
    for (float y : {1.6f, 3.2f, 4.6f}) {
        const float r = 0.55f - (0.43f) * (y - 0.4f) / 5.4f;
        mast.box({0.f, y, 0.f}, {r * 1.5f, 0.08f, r * 1.5f}, kGunmetal);
    }
    mast.box({0.f, 5.85f, 0.f}, {0.7f, 0.1f, 0.7f}, kGunmetal);
    mast.box({0.f, 5.97f, 0.f}, {0.45f, 0.14f, 0.45f}, kEnemyRed);
    mast.point("Lamp", {0.f, 6.4f, 0.f});
}
