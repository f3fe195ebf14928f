/*
 * Hands each contact to the shared target-tag check together with this missile's own camera shake.
 */
#include "game/weapons/EnemyMissile.h"

void EnemyMissile::onContactBegin(const Collision& c) {
    ExplodeOnTargetTag(c, shake);
}
