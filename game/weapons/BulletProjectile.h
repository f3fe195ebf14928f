#pragma once
// The player's gun round: thrown once, on its first frame, on a ballistic arc that ends at
// the weapon system's aim point after `TimeToTarget` seconds (0.2 s within 300 m). It has
// no lifetime: it ends at its first contact with a small area blast.
#include "game/Prelude.h"

class BulletProjectile : public GameScript {
    CORVANE_COMPONENT(BulletProjectile)

    float TimeToTarget = 0.4f;
    Vec3 targetPos{0.f};

    CORVANE_FIELDS(TimeToTarget, targetPos)

    void onStart() override;
    void onContactBegin(const Collision& c) override;

    /// The launch velocity from origin to target in timeToTarget seconds under the
    /// world's gravity.
    Vec3 calculateBestThrowSpeed(const Vec3& origin, const Vec3& target, float timeToTarget) const;
    void DestroyObject();
};
