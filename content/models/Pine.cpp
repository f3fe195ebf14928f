// A mountain pine: a straight trunk under three stacked, narrowing cones of dark needles.
#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

void buildModel(Model& m) {
    m.setBudget(300);
    Part& t = m.root("Pine");
    t.cylinder({0.f, 1.2f, 0.f}, 0.22f, 2.4f, 6, kBark);
    t.cone({0.f, 3.2f, 0.f}, 2.2f, 0.9f, 2.6f, 8, kFoliageDark);
    t.cone({0.f, 5.1f, 0.f}, 1.7f, 0.6f, 2.4f, 8, kFoliage);
    t.cone({0.f, 7.0f, 0.f}, 1.2f, 0.05f, 2.6f, 7, kFoliageDark);
}
