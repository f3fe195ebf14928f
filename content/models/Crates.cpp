// A stack of supply crates and fuel drums.
#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

// Sets two crates on the ground with a third across them, and a row of drums beside them, all in
// one node.
void buildModel(Model& m) {
    m.setBudget(600);
    Part& c = m.root("Crates");
    c.box({0.f, 0.5f, 0.f}, {1.f, 1.f, 1.f}, kWood);
    c.box({1.1f, 0.5f, 0.1f}, {1.f, 1.f, 1.f}, kWood, {0, 10, 0});
    c.box({0.5f, 1.5f, 0.f}, {1.f, 1.f, 1.f}, kWoodDark, {0, -8, 0});
    // Drums stand at z -0.8, 0 and 0.8; the middle one is red.
    for (int i = 0; i < 3; ++i)
        c.cylinder({-1.2f, 0.6f, -0.8f + i * 0.8f}, 0.35f, 1.2f, 8,
                   i == 1 ? kEnemyRed : kOliveDark);
}
