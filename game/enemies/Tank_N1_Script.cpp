#include "game/enemies/Tank_N1_Script.h"

#include "platform/core/Log.h"
#include "platform/anim/Animator.h"
#include "platform/world/World.h"

using namespace platform;

void Tank_N1_Script::describe(Fields& f) {
    f("mTransform", mTransform);
    f("animator", animator);
    f("MissilePrefab", MissilePrefab);
    f("weapon_Fire_Timer", weapon_Fire_Timer);
    f("weapon_Fire_Delay", weapon_Fire_Delay);
    f("PlayerHelicopter", PlayerHelicopter);
    EnemyHits::DescribeWeapon(f, "HelicopterWeaponScript", HelicopterWeaponScript);
    f("explosion_Prefab", explosion_Prefab);
    f("CollisionsCount", CollisionsCount);
    f("targetRotation", targetRotation);
    f("Range", Range);
    f("MissileTube", MissileTube);
}

void Tank_N1_Script::onCreate() { mTransform = object().ref(); }

void Tank_N1_Script::onStart() {
    findAnimatorAndWeapon();
    PlayerHelicopter = EnemyHits::FindPlayer(world());
    EnemyHits::Require(object(), "Tank_N1_Script",
                       {{"object tagged \"Player\"", &PlayerHelicopter}, {"MissileTube", &MissileTube}});
}

void Tank_N1_Script::onUpdate() {
    if (!PlayerHelicopter) return;
    Transform& t = transform();
    const Vec3 d = t.position() - PlayerHelicopter->transform().position();
    weapon_Fire_Timer += time().deltaTime;
    if (timeReached(weapon_Fire_Delay, weapon_Fire_Timer) && !isDestroyed()) {
        weapon_Fire_Timer = 0.f;
        if (InRange(d, Range)) FireMissile();
    }
    targetRotation = lookRotation(d, kUp);
    t.setRotation(TakeHeading(t.rotation(), targetRotation));
}

void Tank_N1_Script::FireMissile() {
    logDebug("FireMissie");
    // Out of the back of the tank, which the turning swings towards the helicopter.
    const Quat launch = transform().rotation() * fromEuler(0.f, 180.f, 0.f);
    if (MissileTube && MissilePrefab) world().spawn(MissilePrefab, MissileTube->transform().position(), launch);
}
