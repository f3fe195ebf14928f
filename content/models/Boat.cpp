// A small work boat for the sandbox's sea: a pointed hull, a wheelhouse and a mast with a
// lamp. Floats with its waterline at the model's origin.
#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

void buildModel(Model& m) {
    m.setBudget(300);
    Part& hull = m.root("Hull");
    // Side profile of the hull (z forward, y up): a raked bow, a square stern.
    hull.extrude({{-3.2f, -0.5f}, {2.2f, -0.5f}, {3.6f, 0.9f}, {-3.4f, 0.9f}}, 2.4f, kPlayerWhite);
    hull.box({0.f, 0.95f, -0.2f}, {2.5f, 0.12f, 6.6f}, kWoodDark);
    hull.box({0.f, -0.35f, 0.f}, {2.45f, 0.3f, 5.6f}, kEnemyRed);  // antifouling at the waterline
    Part& house = hull.child("Wheelhouse", {0.f, 1.f, -0.9f});
    house.box({0.f, 0.7f, 0.f}, {1.8f, 1.4f, 1.9f}, kPlayerGrey);
    house.box({0.f, 1.5f, 0.f}, {2.f, 0.15f, 2.2f}, kPlayerBlue);
    house.box({0.f, 1.f, 0.96f}, {1.5f, 0.5f, 0.05f}, kGlass);
    Part& mast = hull.child("Mast", {0.f, 2.5f, -0.9f});
    mast.cylinder({0.f, 1.f, 0.f}, 0.06f, 2.f, 6, kGunmetal);
    mast.box({0.f, 2.05f, 0.f}, {0.2f, 0.2f, 0.2f}, kLightRed);
}
