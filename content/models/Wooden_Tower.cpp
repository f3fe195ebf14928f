// A wooden watchtower: four poles, cross-braces, a platform with a rail and a tin roof.
#include <cmath>

#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

void buildModel(Model& m) {
    m.setBudget(1500);
    Part& t = m.root("Tower");
    for (int i = 0; i < 4; ++i) {
        const float x = (i & 1) ? 1.4f : -1.4f, z = (i & 2) ? 1.4f : -1.4f;
        t.box({x, 4.5f, z}, {0.25f, 9.0f, 0.25f}, kWoodDark);
    }
    for (int side = 0; side < 4; ++side) {
        const float a = 90.f * side;
        // n points out of the current side: side 1 gives a = 90 and n = (1, 0, 0). The same a
        // turns the boxes so that they run along that side.
        const Vec3 n(std::sin(glm::radians(a)), 0, std::cos(glm::radians(a)));
        t.box(n * 1.4f + Vec3(0, 3.0f, 0), {3.3f, 0.15f, 0.15f}, kWood, {0, a, 35});
        t.box(n * 1.4f + Vec3(0, 3.0f, 0), {3.3f, 0.15f, 0.15f}, kWood, {0, a, -35});
        t.box(n * 1.55f + Vec3(0, 8.3f, 0), {3.3f, 0.8f, 0.08f}, kWood, {0, a, 0});
    }
    // The deck's top is 7.8 + 0.1 = 7.9, which is also the lower edge of the rails (8.3 - 0.4) and
    // of the roof posts (9.6 - 1.7), so these heights change together.
    t.box({0.f, 7.8f, 0.f}, {3.6f, 0.2f, 3.6f}, kWood);
    for (int i = 0; i < 4; ++i) {
        const float x = (i & 1) ? 1.5f : -1.5f, z = (i & 2) ? 1.5f : -1.5f;
        t.box({x, 9.6f, z}, {0.15f, 3.4f, 0.15f}, kWoodDark);
    }
    t.wedge({0.f, 11.6f, 0.f}, {4.2f, 0.9f, 4.2f}, {0.6f, 0.6f}, 0.f, kRust);
}
