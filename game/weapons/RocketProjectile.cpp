/*
 * On its first frame the rocket reads the aim point, picks a flight time and is thrown once; after
 * that nothing here steers it, and a contact or the timer ends it.
 */
#include "game/weapons/RocketProjectile.h"

#include "game/weapons/AreaBlast.h"
#include "game/weapons/Ballistics.h"
#include "game/weapons/ProjectileLaunch.h"

Vec3 RocketProjectile::calculateBestThrowSpeed(const Vec3& origin, const Vec3& target,
                                               float timeToTarget) const {
    return BallisticLaunchVelocity(origin, target, timeToTarget, glm::length(physics().gravity()));
}

void RocketProjectile::onStart() {
    ProjectileLaunch launch(*this);
    if (launch.aimPoint(targetPos)) {
        // Both sides are squared: at 200 m, 40000 is below 90000 and the flight takes 0.4 s, while
        // at exactly 300 m TimeToTarget keeps its value.
        if (launch.distanceSquared(targetPos) < 300.f * 300.f) TimeToTarget = 0.4f;
        launch.throwBy(calculateBestThrowSpeed(transform().position(), targetPos, TimeToTarget));
    }
    // Set even when the launch failed, so a rocket that merely falls is removed too.
    invoke("DestroyObject", &RocketProjectile::DestroyObject, 5.f);
}

void RocketProjectile::onContactBegin(const Collision& c) {
    for (const platform::ContactPoint& p : c.contacts) {
        if (!exploded) {
            exploded = true;
            if (explosion_Prefab) world().spawn(explosion_Prefab, p.point, transform().rotation());
        }
        DestroyObject();
        AreaBlast::Explode(world(), p.point, AreaBlast::RocketRadius, AreaBlast::RocketForce);
    }
}

void RocketProjectile::DestroyObject() {
    world().remove(*this);
    world().remove(object());
}
