// The soldiers' rifle round: a thin red tracer (enemy fire is red).
#include "Projectiles.h"
#include "modelkit/RecipeMain.h"

using namespace projectiles;

void buildModel(Model& m) {
    m.setBudget(100);
    m.root("Body").box({0.f, 0.f, 0.f}, {0.06f, 0.06f, 0.7f}, kLightRed);
}
