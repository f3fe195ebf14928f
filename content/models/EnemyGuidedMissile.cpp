// The tube tank's guided missile: sand with red fins.
#include "Projectiles.h"
#include "modelkit/RecipeMain.h"

using namespace projectiles;

void buildModel(Model& m) {
    m.setBudget(300);
    missile(m, 1.8f, 0.11f, kSandPaint, kEnemyRed, kEnemyRed);
}
