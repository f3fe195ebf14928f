#include "game/enemies/Tank_APC_Script.h"

#include "platform/anim/Animator.h"

using namespace platform;

void Tank_APC_Script::describe(Fields& f) {
    f("animator", animator);
    EnemyHits::DescribeWeapon(f, "HelicopterWeaponScript", HelicopterWeaponScript);
    f("explosion_Prefab", explosion_Prefab);
    f("CollisionsCount", CollisionsCount);
}

void Tank_APC_Script::onStart() { findAnimatorAndWeapon(); }
