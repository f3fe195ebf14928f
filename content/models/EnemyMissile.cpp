// The launcher tank's heavy missile: olive with a red nose.
#include "Projectiles.h"
#include "modelkit/RecipeMain.h"

using namespace projectiles;

void buildModel(Model& m) {
    m.setBudget(300);
    missile(m, 2.4f, 0.14f, kOlive, kEnemyRed, kOliveDark);
}
