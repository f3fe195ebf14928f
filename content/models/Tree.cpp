// An acacia: a bent trunk and a flat, layered crown, readable from above.
#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

void buildModel(Model& m) {
    m.setBudget(300);
    Part& t = m.root("Tree");
    t.cone({0.f, 1.6f, 0.f}, 0.3f, 0.18f, 3.2f, 6, kBark, {0, 0, 8});
    t.cone({0.35f, 3.6f, 0.f}, 0.16f, 0.1f, 1.4f, 5, kBark, {0, 0, -25});
    t.cone({-0.2f, 3.5f, 0.f}, 0.14f, 0.1f, 1.2f, 5, kBark, {0, 0, 30});
    t.cone({0.2f, 4.3f, 0.f}, 3.0f, 2.2f, 0.6f, 8, kFoliage);
    t.cone({0.2f, 4.8f, 0.f}, 2.0f, 0.9f, 0.5f, 7, kFoliageDark);
}
