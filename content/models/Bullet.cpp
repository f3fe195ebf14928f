// The gun's tracer round: a short glowing streak.
#include "Projectiles.h"
#include "modelkit/RecipeMain.h"

using namespace projectiles;

void buildModel(Model& m) {
    m.setBudget(100);
    m.root("Body")
        .box({0.f, 0.f, 0.f}, {0.08f, 0.08f, 0.9f}, kTracer)
        .box({0, 0, 0.5f}, {0.05f, 0.05f, 0.1f}, kPlayerWhite);
}
