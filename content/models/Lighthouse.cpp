// The headland's lighthouse: a white and red banded tower, a lantern room and a gallery,
// on a stone plinth. "Lantern" is a point node at the light.
#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

void buildModel(Model& m) {
    m.setBudget(1500);
    Part& t = m.root("Lighthouse");
    t.cylinder({0.f, 0.6f, 0.f}, 3.4f, 1.2f, 10, kConcrete);
    const float bands = 5.f, height = 15.f;
    for (int i = 0; i < 5; ++i) {
        const float y0 = 1.2f + height / bands * static_cast<float>(i);
        const float r0 = 2.4f - 0.14f * static_cast<float>(i), r1 = r0 - 0.14f;
        t.cone({0.f, y0 + height / bands * 0.5f, 0.f}, r0, r1, height / bands, 10,
               i % 2 ? kEnemyRed : kPlayerWhite);
    }
    t.cylinder({0.f, 16.4f, 0.f}, 2.2f, 0.25f, 10, kGunmetal);  // the gallery
    t.cylinder({0.f, 17.5f, 0.f}, 1.1f, 2.0f, 8, kGlass);
    t.cone({0.f, 19.0f, 0.f}, 1.3f, 0.2f, 1.0f, 8, kEnemyRed);
    t.box({0.f, 2.2f, 2.3f}, {0.9f, 1.8f, 0.2f}, kWoodDark);  // the door
    t.point("Lantern", {0.f, 17.5f, 0.f});
}
