// A coconut palm of the coast: a leaning, ringed trunk and a crown of drooping fronds.
#include <cmath>

#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

void buildModel(Model& m) {
    m.setBudget(300);
    Part& t = m.root("Palm");
    // Three trunk sections, each leaning a little more.
    t.cone({0.1f, 1.2f, 0.f}, 0.28f, 0.24f, 2.4f, 6, kBark, {0, 0, -5});
    t.cone({0.45f, 3.5f, 0.f}, 0.24f, 0.2f, 2.4f, 6, kWood, {0, 0, -11});
    t.cone({1.0f, 5.7f, 0.f}, 0.2f, 0.17f, 2.2f, 6, kBark, {0, 0, -17});
    const Vec3 top(1.35f, 6.8f, 0.f);
    for (int i = 0; i < 7; ++i) {
        const float a = 360.f / 7.f * static_cast<float>(i) + 10.f;
        const Vec3 dir(std::sin(glm::radians(a)), 0.f, std::cos(glm::radians(a)));
        // A frond: a long flat leaf rising from the crown, then drooping at its tip.
        t.box(top + dir * 1.2f + Vec3(0.f, 0.15f, 0.f), {0.9f, 0.06f, 2.6f},
              i % 2 ? kFoliage : kFoliageDark, {-12.f, a, 0.f});
        t.box(top + dir * 2.9f - Vec3(0.f, 0.45f, 0.f), {0.7f, 0.05f, 1.4f}, kFoliageDark,
              {28.f, a, 0.f});
    }
    t.sphere(top + Vec3(0.f, -0.25f, 0.f), {0.45f, 0.35f, 0.45f}, 5, 3, kOchre);  // the nuts
}
