// A canvas army tent.
#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

// Pinches a 4 m wide wedge to a 0.05 ridge along its full length and adds a dark door.
void buildModel(Model& m) {
    m.setBudget(600);
    Part& t = m.root("Tent");
    t.wedge({0.f, 1.3f, 0.f}, {4.f, 2.6f, 5.f}, {0.05f, 5.f}, 0.f, kCloth);
    t.box({0.f, 0.9f, 2.51f}, {1.0f, 1.6f, 0.04f}, kOliveDark);
}
