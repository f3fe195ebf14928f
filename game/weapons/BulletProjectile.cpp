/*
 * Launches a gun round once towards the aim point and turns its contact into area blasts. onStart
 * settles the flight time before computing the velocity, because a shorter time needs a faster
 * launch.
 */
#include "game/weapons/BulletProjectile.h"

#include "game/weapons/AreaBlast.h"
#include "game/weapons/Ballistics.h"
#include "game/weapons/ProjectileLaunch.h"

Vec3 BulletProjectile::calculateBestThrowSpeed(const Vec3& origin, const Vec3& target,
                                               float timeToTarget) const {
    // Gravity goes in as a magnitude, as the formula takes its direction to be downward.
    return BallisticLaunchVelocity(origin, target, timeToTarget, glm::length(physics().gravity()));
}

void BulletProjectile::onStart() {
    ProjectileLaunch launch(*this);
    if (!launch.aimPoint(targetPos)) return;
    // Both sides are squared: 300 m becomes 90000, and a target at exactly that distance keeps the
    // longer time.
    if (launch.distanceSquared(targetPos) < 300.f * 300.f) TimeToTarget = 0.2f;
    launch.throwBy(calculateBestThrowSpeed(transform().position(), targetPos, TimeToTarget));
}

void BulletProjectile::onContactBegin(const Collision& c) {
    for (const platform::ContactPoint& p : c.contacts) {
        DestroyObject();
        AreaBlast::Explode(world(), p.point, AreaBlast::BulletRadius, AreaBlast::BulletForce);
    }
}

void BulletProjectile::DestroyObject() {
    world().remove(*this);
    world().remove(object());
}
