// The allied jet's bomb: a fat grey body with box fins.
#include "Projectiles.h"
#include "modelkit/RecipeMain.h"

using namespace projectiles;

void buildModel(Model& m) {
    m.setBudget(300);
    Part& p = m.root("Body");
    p.sphere({0.f, 0.f, 0.2f}, {0.22f, 0.22f, 0.9f}, 10, 6, kGreyDark);
    p.cone({0.f, 0.f, -0.85f}, 0.16f, 0.05f, 0.5f, 8, kGreyDark, {-90, 0, 0});
    p.box({0.f, 0.f, -1.0f}, {0.7f, 0.03f, 0.3f}, kGrey);
    p.box({0.f, 0.f, -1.0f}, {0.03f, 0.7f, 0.3f}, kGrey);
    p.box({0.f, 0.f, 0.55f}, {0.45f, 0.45f, 0.05f}, kTracer);
}
