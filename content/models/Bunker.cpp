// A sandbagged concrete bunker with a firing slit.
#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

// Puts a tapered block, a slit plate and a row of bags into one node.
void buildModel(Model& m) {
    m.setBudget(1500);
    Part& b = m.root("Building");
    b.wedge({0.f, 1.2f, 0.f}, {6.f, 2.4f, 5.f}, {5.f, 4.f}, 0.f, kConcrete);
    b.box({0.f, 1.5f, 2.3f}, {3.0f, 0.35f, 0.3f}, kGunmetal);
    // Bags run from x -3 to 3, each turned 7 degrees further, up to 35.
    for (int i = 0; i < 6; ++i)
        b.box({-3.f + i * 1.2f, 0.3f, 3.0f}, {1.1f, 0.6f, 0.6f}, kCloth, {0, i * 7.f, 0});
}
