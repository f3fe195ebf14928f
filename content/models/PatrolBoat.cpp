// The enemy's patrol boat: a grey planing hull with a wheelhouse, a deck gun and red
// flank plates. Floats with its waterline at the model's origin. "Idle" holds it still;
// "Destroyed" rolls it onto its side and lets it settle low in the water.
#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

void buildModel(Model& m) {
    m.setBudget(700);
    Part& hull = m.root("Hull");
    // Side profile (z forward, y up): a raked bow, a square stern, a low freeboard.
    hull.extrude({{-3.6f, -0.45f}, {2.4f, -0.45f}, {4.2f, 0.85f}, {-3.8f, 0.85f}}, 2.6f, kGrey);
    hull.box({0.f, 0.9f, -0.3f}, {2.7f, 0.1f, 7.4f}, kGreyDark);
    hull.box({0.f, -0.3f, 0.f}, {2.62f, 0.28f, 6.0f}, kGunmetal);  // the boot top at the waterline
    for (int side : {1, -1}) hull.box({side * 1.31f, 0.45f, 0.6f}, {0.04f, 0.45f, 1.4f}, kEnemyRed);
    Part& house = hull.child("Wheelhouse", {0.f, 0.95f, -1.0f});
    house.box({0.f, 0.65f, 0.f}, {1.9f, 1.3f, 2.2f}, kGreyDark);
    house.wedge({0.f, 1.4f, 0.1f}, {2.1f, 0.2f, 2.5f}, {1.7f, 2.0f}, 0.f, kGunmetal);
    house.box({0.f, 0.95f, 1.11f}, {1.6f, 0.45f, 0.05f}, kGlass);
    house.cylinder({0.f, 2.2f, -0.4f}, 0.06f, 1.4f, 6, kGunmetal);
    house.box({0.f, 2.9f, -0.4f}, {0.9f, 0.08f, 0.08f}, kGunmetal);
    Part& gun = hull.child("DeckGun", {0.f, 0.95f, 2.3f});
    gun.cylinder({0.f, 0.2f, 0.f}, 0.45f, 0.4f, 8, kGunmetal);
    gun.box({0.f, 0.55f, 0.1f}, {0.7f, 0.4f, 0.8f}, kGrey);
    gun.cylinder({0.f, 0.6f, 0.9f}, 0.07f, 1.4f, 6, kGunmetal, {90, 0, 0});
    hull.box({0.f, 1.1f, -3.3f}, {0.6f, 0.35f, 0.5f}, kEnemyRed);  // the ensign locker at the stern

    m.clip("Idle").move("Hull", {0.f, 1.f}, {{0, 0, 0}, {0, 0, 0}});
    m.clip("Destroyed")
        .move("Hull", {0.f, 0.2f, 1.2f, 3.0f},
              {{0, 0, 0}, {0, 0.6f, 0}, {0, -0.6f, 0}, {0, -1.4f, 0}})
        .rotate("Hull", {0.f, 0.2f, 1.2f, 3.0f}, {{0, 0, 0}, {-8, 0, 10}, {6, 4, 35}, {10, 6, 48}})
        .move("DeckGun", {0.f, 0.3f, 1.0f},
              {{0.f, 0.95f, 2.3f}, {0.5f, 3.0f, 2.6f}, {1.6f, 0.2f, 3.2f}})
        .rotate("DeckGun", {0.f, 0.3f, 1.0f}, {{0, 0, 0}, {-40, 30, 25}, {-70, 50, 80}});
}
