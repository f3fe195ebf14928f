// A timber jetty on piles, running along +z from the shore (origin) 24 m out to sea.
#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

void buildModel(Model& m) {
    m.setBudget(300);
    Part& j = m.root("Jetty");
    j.box({0.f, 1.2f, 12.f}, {3.f, 0.2f, 24.f}, kWood);
    for (int i = 0; i < 5; ++i) {
        const float z = 2.f + 5.f * static_cast<float>(i);
        for (int side : {1, -1}) j.cylinder({side * 1.3f, -0.6f, z}, 0.16f, 3.6f, 5, kWoodDark);
    }
    for (int side : {1, -1}) j.box({side * 1.45f, 1.75f, 12.f}, {0.1f, 0.1f, 24.f}, kWoodDark);
    j.box({0.f, 1.35f, 23.5f}, {3.2f, 0.2f, 1.f}, kWoodDark);
}
