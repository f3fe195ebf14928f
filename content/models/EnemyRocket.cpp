// The rocket soldier's round: a stubby warhead on a thin motor, red tip.
#include "Projectiles.h"
#include "modelkit/RecipeMain.h"

using namespace projectiles;

void buildModel(Model& m) {
    m.setBudget(300);
    missile(m, 1.0f, 0.07f, kOliveDark, kEnemyRed, kOlive);
    m.find("Body")->sphere({0.f, 0.f, 0.3f}, {0.11f, 0.11f, 0.2f}, 8, 4, kOliveDark);
}
