// A fuel storage tank of the enemy's depots: a squat steel drum with a domed roof, a ladder
// and a red band.
#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

void buildModel(Model& m) {
    m.setBudget(300);
    Part& t = m.root("Tank");
    t.cylinder({0.f, 0.15f, 0.f}, 4.6f, 0.3f, 12, kConcrete);
    t.cylinder({0.f, 2.6f, 0.f}, 4.2f, 4.6f, 12, kGrey);
    t.cylinder({0.f, 3.6f, 0.f}, 4.22f, 0.5f, 12, kEnemyRed);
    t.cone({0.f, 5.3f, 0.f}, 4.2f, 1.0f, 0.8f, 12, kGreyDark);
    t.box({0.f, 2.6f, 4.3f}, {0.5f, 5.0f, 0.12f}, kGunmetal);
}
