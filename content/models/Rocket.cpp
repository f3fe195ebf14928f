// The player's unguided rocket: slim, white with a blue band.
#include "Projectiles.h"
#include "modelkit/RecipeMain.h"

using namespace projectiles;

void buildModel(Model& m) {
    m.setBudget(300);
    missile(m, 1.3f, 0.05f, kPlayerWhite, kGreyDark, kPlayerBlue);
}
