// A long barrack hut: block walls, a pitched tin roof, a door at each end.
#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

void buildModel(Model& m) {
    m.setBudget(1500);
    Part& b = m.root("Building");
    b.box({0.f, 1.6f, 0.f}, {6.f, 3.2f, 16.f}, kConcrete);
    b.extrude({{-8.3f, 3.2f}, {8.3f, 3.2f}, {8.3f, 3.3f}, {-8.3f, 3.3f}}, 6.6f, kRust);
    b.wedge({0.f, 4.0f, 0.f}, {6.6f, 1.4f, 16.6f}, {0.2f, 16.6f}, 0.f, kRust);
    for (float z : {-8.01f, 8.01f}) b.box({0.f, 1.1f, z}, {1.2f, 2.2f, 0.05f}, kWoodDark);
    for (int i = 0; i < 4; ++i)
        for (float x : {-3.01f, 3.01f})
            b.box({x, 2.0f, -6.f + i * 4.f}, {0.05f, 0.8f, 1.2f}, kGunmetal);
}
