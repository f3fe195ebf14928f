/*
 * Fires rockets or bullets for the soldier on the same object. Each frame the timer is checked
 * against a newly drawn delay, but a shot also needs SoldiersScript to be in FIRE. onStart has to
 * run first, since it finds that script, the player and the object's name, which picks the
 * projectile.
 */
#include "game/enemies/SoldierWeapon.h"

#include "game/enemies/EnemyHits.h"
#include "game/enemies/SoldiersScript.h"
#include "platform/core/Random.h"

void SoldierWeapon::onCreate() {
    mTransform = object().ref();
}

void SoldierWeapon::onStart() {
    soldierScript = object().getComponent<SoldiersScript>();
    SoldierType = object().name();
    PlayerTransform = EnemyHits::FindPlayer(world());
    EnemyHits::Require(object(), "SoldierWeapon", {{"RocketLauncher", &RocketLauncher}});
}

void SoldierWeapon::onUpdate() {
    if (!PlayerTransform) return;
    const Vec3 d = transform().position() - PlayerTransform->transform().position();
    // Drawn afresh every frame: once the timer has passed 5 s, each frame may meet it.
    weapon_Fire_Delay = static_cast<float>(random().range(5, 11));
    if (soldierScript && soldierScript->enemyState == FIRE &&
        weapon_Fire_Timer >= weapon_Fire_Delay) {
        // Squared lengths save a root: Range 180 gives a limit of 32400. Out of range the shot is
        // skipped, yet the timer still restarts.
        if (glm::dot(d, d) <= static_cast<float>(Range * Range)) {
            if (SoldierType == "Marine_Troop_RocketGun")
                FireMissile();
            else
                FireBullet();
        }
        weapon_Fire_Timer = 0.f;
    }
    // Also runs while the soldier waits or walks, so the first shot can come as soon as FIRE
    // begins.
    weapon_Fire_Timer += time().deltaTime;
}

void SoldierWeapon::FireMissile() {
    if (RocketLauncher && RocketPrefab)
        world().spawn(RocketPrefab, RocketLauncher->transform().position(), transform().rotation());
}

void SoldierWeapon::FireBullet() {
    if (!RocketLauncher || !BulletPrefab || !PlayerTransform) return;
    // A bullet is aimed at the player, while a rocket takes the soldier's own rotation.
    const Vec3 towards = PlayerTransform->transform().position() - transform().position();
    world().spawn(BulletPrefab, RocketLauncher->transform().position(), lookRotation(towards, kUp));
}
