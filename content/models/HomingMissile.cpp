// The player's guided missile: longer, white with a blue nose.
#include "Projectiles.h"
#include "modelkit/RecipeMain.h"

using namespace projectiles;

void buildModel(Model& m) {
    m.setBudget(300);
    missile(m, 1.8f, 0.09f, kPlayerWhite, kPlayerBlue, kGrey);
}
