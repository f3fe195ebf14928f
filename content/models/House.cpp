// A flat-roofed mud-brick house with a parapet, door and windows.
#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

// Stacks boxes from the ground up on one part, with the door and windows as thin slabs on two
// walls.
void buildModel(Model& m) {
    m.setBudget(1500);
    Part& b = m.root("Building");
    b.box({0.f, 2.0f, 0.f}, {8.f, 4.f, 6.f}, kOchre);
    b.box({0.f, 4.2f, 0.f}, {8.2f, 0.4f, 6.2f}, kSand);
    // The wall ends at z = 3.0; this slab reaches 3.035, so its front stays visible.
    b.box({0.f, 1.1f, 3.01f}, {1.2f, 2.2f, 0.05f}, kWoodDark);
    for (float x : {-2.6f, 2.6f}) b.box({x, 2.5f, 3.01f}, {1.0f, 0.9f, 0.05f}, kGunmetal);
    for (float z : {-1.5f, 1.5f}) b.box({4.01f, 2.5f, z}, {0.05f, 0.9f, 1.0f}, kGunmetal);
    b.box({-2.5f, 4.8f, -1.5f}, {2.0f, 1.2f, 2.0f}, kOchre);  // roof room
}
