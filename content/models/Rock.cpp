// A weathered boulder: squashed, faceted.
#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

// Overlaps two coarse ellipsoids that both reach below y = 0, so the boulder looks bedded in the
// ground.
void buildModel(Model& m) {
    m.setBudget(300);
    Part& r = m.root("Rock");
    r.sphere({0.f, 0.6f, 0.f}, {1.6f, 1.1f, 1.3f}, 7, 4, kRock, {0, 20, 8});
    r.sphere({0.9f, 0.4f, 0.6f}, {0.8f, 0.6f, 0.7f}, 5, 3, kRockDark, {10, 0, 0});
}
