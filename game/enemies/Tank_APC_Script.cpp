/*
 * Start-up of a carrier that needs only the lookups inherited from EnemyTank.
 */
#include "game/enemies/Tank_APC_Script.h"

void Tank_APC_Script::onStart() {
    findAnimatorAndWeapon();
}
