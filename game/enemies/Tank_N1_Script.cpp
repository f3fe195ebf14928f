/*
 * Times single missiles and turns the tank each frame while there is a player. Firing comes before
 * turning, so a missile leaves with the rotation the tank had at the start of the update.
 */
#include "game/enemies/Tank_N1_Script.h"

void Tank_N1_Script::onCreate() {
    mTransform = object().ref();
}

void Tank_N1_Script::onStart() {
    findAnimatorAndWeapon();
    PlayerHelicopter = EnemyHits::FindPlayer(world());
    EnemyHits::Require(
        object(), "Tank_N1_Script",
        {{"object tagged \"Player\"", &PlayerHelicopter}, {"MissileTube", &MissileTube}});
}

void Tank_N1_Script::onUpdate() {
    if (!PlayerHelicopter) return;
    const Vec3 d = transform().position() - PlayerHelicopter->transform().position();
    weapon_Fire_Timer += time().deltaTime;
    // The destroyed check sits here and not in FireMissile, so another caller would have to make
    // it too.
    if (platform::timeReached(weapon_Fire_Delay, weapon_Fire_Timer) && !isDestroyed()) {
        // Restarted in or out of range: a helicopter that is too far away now is next tested a
        // full period later.
        weapon_Fire_Timer = 0.f;
        if (InRange(d, Range)) FireMissile();
    }
    turnBackTowards(d, targetRotation);
}

void Tank_N1_Script::FireMissile() {
    logDebug("FireMissie");
    // Out of the back of the tank, which the turning swings towards the helicopter.
    const Quat launch = transform().rotation() * fromEuler(0.f, 180.f, 0.f);
    if (MissileTube && MissilePrefab)
        world().spawn(MissilePrefab, MissileTube->transform().position(), launch);
}
