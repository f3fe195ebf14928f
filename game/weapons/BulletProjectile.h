#pragma once
// The player's gun round: thrown once, on its first frame, on a ballistic arc that ends at
// the weapon system's aim point after `TimeToTarget` seconds (0.2 s within 300 m). It has
// no lifetime: it ends at its first contact with a small area blast.
#include "platform/world/Script.h"

class BulletProjectile : public platform::Script {
    CORVANE_COMPONENT(BulletProjectile)

    float TimeToTarget = 0.4f;
    platform::Vec3 targetPos{0.f};

    void describe(platform::Fields& f) override;
    void onStart() override;
    void onContactBegin(const platform::Collision& c) override;

    /// The launch velocity from origin to target in timeToTarget seconds under the
    /// world's gravity.
    platform::Vec3 calculateBestThrowSpeed(const platform::Vec3& origin, const platform::Vec3& target,
                                           float timeToTarget) const;
    void DestroyObject();
};
