#include "game/enemies/EnemyTank.h"

bool EnemyTank::isDestroyed() const {
    return object().tag() == EnemyHits::kDestroyedTag;
}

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

void EnemyTank::DestroyObject() {
    world().remove(object());
}

void EnemyTank::turnBackTowards(const Vec3& d, Quat& targetRotation) {
    // Kept in the caller's field because Tank_ML_Script also aims its missiles by it.
    targetRotation = lookRotation(d, kUp);
    transform().setRotation(TakeHeading(transform().rotation(), targetRotation));
}

bool EnemyTank::InRange(const Vec3& d, int range) {
    return glm::dot(d, d) <= static_cast<float>(range * range);
}

Quat EnemyTank::TakeHeading(const Quat& current, const Quat& target) {
    // q and -q are the same rotation, but the mix of components is not: with the two w of
    // opposite signs it settles on the mirror image of the wanted heading. Both are taken
    // with w >= 0 so that it settles on the wanted one from any start.
    const Quat c = current.w < 0.f ? -current : current;
    const Quat t = target.w < 0.f ? -target : target;
    // A w of exactly 0 (half a turn) would never grow again: start from the wanted one.
    return glm::normalize(makeQuat(c.x, t.y, c.z, c.w > 0.f ? c.w : t.w));
}
