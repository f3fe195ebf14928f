// A water tower: a rusty tank on four braced legs; one node so the ruin sinks and tilts whole.
#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

void buildModel(Model& m) {
    m.setBudget(1500);
    Part& t = m.root("Tower");
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks the x side and bit 1 the z side, giving each corner once: i = 1 is
        // (1.8, -1.8).
        const float x = (i & 1) ? 1.8f : -1.8f, z = (i & 2) ? 1.8f : -1.8f;
        // Legs lean inward by 2 degrees. The box is placed by its middle, at 1.62, so its foot
        // comes out near 1.62 + 5.1 * sin 2 = 1.8.
        t.box({x * 0.9f, 5.0f, z * 0.9f}, {0.25f, 10.2f, 0.25f}, kGreyDark,
              {z > 0 ? -2.f : 2.f, 0, x > 0 ? 2.f : -2.f});
    }
    for (float y : {3.f, 7.f}) {
        t.box({0.f, y, 1.65f}, {3.4f, 0.15f, 0.15f}, kGreyDark);
        t.box({0.f, y, -1.65f}, {3.4f, 0.15f, 0.15f}, kGreyDark);
        t.box({1.65f, y, 0.f}, {0.15f, 0.15f, 3.4f}, kGreyDark);
        t.box({-1.65f, y, 0.f}, {0.15f, 0.15f, 3.4f}, kGreyDark);
    }
    t.cylinder({0.f, 12.2f, 0.f}, 2.6f, 4.2f, 12, kRust);
    t.cone({0.f, 15.0f, 0.f}, 2.7f, 0.3f, 1.4f, 12, kGreyDark);
    t.cylinder({0.f, 10.05f, 0.f}, 2.7f, 0.2f, 12, kGreyDark);
    t.box({0.f, 12.4f, 2.6f}, {1.6f, 0.6f, 0.05f}, kEnemyRed);
}
