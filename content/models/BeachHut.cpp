// A fisher's hut on stilts above the sand: plank walls, a thatched roof, a ladder.
#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

void buildModel(Model& m) {
    m.setBudget(300);
    Part& h = m.root("Hut");
    for (int i = 0; i < 4; ++i) {
        const float x = (i & 1) ? 1.8f : -1.8f, z = (i & 2) ? 1.4f : -1.4f;
        h.box({x, 0.7f, z}, {0.2f, 1.4f, 0.2f}, kWoodDark);
    }
    h.box({0.f, 1.5f, 0.f}, {4.2f, 0.2f, 3.4f}, kWoodDark);
    h.box({0.f, 2.5f, 0.f}, {3.8f, 1.8f, 3.0f}, kWood);
    h.box({0.f, 2.4f, 1.52f}, {0.9f, 1.4f, 0.05f}, kWoodDark);
    h.wedge({0.f, 3.9f, 0.f}, {4.6f, 1.2f, 3.8f}, {4.6f, 0.f}, 0.f, kCloth);
    h.box({0.f, 0.75f, 2.3f}, {0.7f, 0.1f, 1.6f}, kWoodDark, {-40, 0, 0});
}
