/*
 * Runs the salvo timer and the turning each frame while there is a player. A salvo is two calls of
 * FireMissile, one direct and one through invoke, and each call that gets past the destroyed check
 * switches launcher, so the pair leaves from both sides.
 */
#include "game/enemies/Tank_ML_Script.h"

void Tank_ML_Script::onCreate() {
    mTransform = object().ref();
}

void Tank_ML_Script::onStart() {
    FireFromRightLauncher = true;
    findAnimatorAndWeapon();
    PlayerHelicopter = EnemyHits::FindPlayer(world());
    EnemyHits::Require(object(), "Tank_ML_Script",
                       {{"object tagged \"Player\"", &PlayerHelicopter},
                        {"RightLauncher", &RightLauncher},
                        {"LeftLauncher", &LeftLauncher}});
}

void Tank_ML_Script::onUpdate() {
    if (!PlayerHelicopter) return;
    const Vec3 d = transform().position() - PlayerHelicopter->transform().position();
    weapon_Fire_Timer += time().deltaTime;
    if (platform::timeReached(weapon_Fire_Delay, weapon_Fire_Timer)) {
        // Restarted before the range check, so a helicopter out of range at this moment is not
        // tested again until another full period has passed.
        weapon_Fire_Timer = 0.f;
        if (InRange(d, Range)) {
            FireMissile();
            invoke("FireMissile", &Tank_ML_Script::FireMissile, kSecondMissileDelay);
        }
    }
    turnBackTowards(d, targetRotation);
}

void Tank_ML_Script::FireMissile() {
    // Half a turn from targetRotation, because the tank keeps its back to the helicopter.
    const Quat launch = targetRotation * fromEuler(0.f, 180.f, 0.f);
    if (isDestroyed()) return;  // also the second missile of a salvo begun before
    const Ref<Object>& launcher = FireFromRightLauncher ? RightLauncher : LeftLauncher;
    if (launcher && MissilePrefab)
        world().spawn(MissilePrefab, launcher->transform().position(), launch);
    // Switches even when nothing could be spawned, so a missing launcher does not upset the order
    // of the next salvo.
    FireFromRightLauncher = !FireFromRightLauncher;
}
