#pragma once
// The enemies' missiles and rockets: each hunts the first object carrying `targetTag`
// ("Player") and bursts only on touching it, with the sound at the projectile itself;
// terrain, buildings and vehicles only deflect it. The members differ only in what their
// templates set: how long they live, how near the aim point they stop steering, and how
// hard their burst shakes the chase camera.
#include "game/weapons/SteeredProjectile.h"

class EnemyMissile : public SteeredProjectile {
  public:
    /// Seconds from the first frame to its removal; 0 for no limit.
    float lifetime = 0.f;
    /// Steering stops for good within this many metres of the aim point (0: never).
    float cutoff = 0.f;
    /// The burst's camera shake (0: none).
    float shake = 0.f;

    CORVANE_FIELDS(missileVelocity, turn, fuseDelay, smokePrefab, missileClip, explosionClip,
                   explosion_Prefab, homingMissile, target, targetPos, targetTag, lifetime, cutoff,
                   shake)
    void onContactBegin(const Collision& c) override;

  protected:
    Ref<Object> PickTarget() override { return FirstWithTargetTag(); }
    const char* DefaultTargetTag() const override { return "Player"; }
    float Lifetime() const override { return lifetime; }
    float CutoffSquared() const override { return cutoff * cutoff; }
};
