/*
 * Takes a tank from contact to removal and gives the firing tanks their range test and turning
 * step. The "Finish" tag is the one record of destruction: Dismantle sets it, and isDestroyed
 * reads it to ignore later hits and to stop firing during the delay before removal.
 */
#include "game/enemies/EnemyTank.h"



bool EnemyTank::isDestroyed() const { return object().tag() == EnemyHits::kDestroyedTag; }

void EnemyTank::findAnimatorAndWeapon() {
    animator = object().getComponentInChildren<platform::Animator>();
    HelicopterWeaponScript = EnemyHits::FindPlayerWeapon(world());
}

void EnemyTank::onContactBegin(const Collision& c) {
    if (isDestroyed() || !c.other) return;
    const HitKind kind = EnemyHits::KindOf(c.other->name());
    if (!EnemyHits::Destroys(kind, CollisionsCount, gunBulletThreshold())) return;
    if (kind == HitKind::GunBullet && explosion_Prefab)
        world().spawn(explosion_Prefab, c.other->transform().position(), transform().rotation());
    Dismantle();
}

void EnemyTank::Dismantle() {
    if (animator) animator->setBool("Destroy", true);
    // Tagged before the purge, so this tank already counts as destroyed when the target list is
    // updated.
    object().setTag(EnemyHits::kDestroyedTag);
    EnemyHits::PurgeTargets(HelicopterWeaponScript);
    invoke("DestroyObject", &EnemyTank::DestroyObject, kRemovalDelay);
}

void EnemyTank::DestroyObject() { world().remove(object()); }

void EnemyTank::turnBackTowards(const Vec3& d, Quat& targetRotation) {
    // Kept in the caller's field because Tank_ML_Script also aims its missiles by it.
    targetRotation = lookRotation(d, kUp);
    transform().setRotation(TakeHeading(transform().rotation(), targetRotation));
}

bool EnemyTank::InRange(const Vec3& d, int range) {
    return glm::dot(d, d) <= static_cast<float>(range * range);
}

Quat EnemyTank::TakeHeading(const Quat& current, const Quat& target) {
    // From yaw 0 (y 0, w 1) to a target at 90° (y 0.707), the result is y 0.577, w 0.816, about
    // 70.5°; the next call gives about 81.8°. The step depends on calls, not on frame time.
    return glm::normalize(makeQuat(current.x, target.y, current.z, current.w));
}
