#pragma once
// A seeker that picks for itself the nearest object tagged "target" when it ignites and
// steers at its origin at 300 m/s. It bursts only on such a target and takes its separate
// part `missileMod` with it. No weapon of the game fires it; it has no lifetime limit.
#include "game/weapons/SteeredProjectile.h"

class HomingMissile : public SteeredProjectile {
    CORVANE_COMPONENT(HomingMissile)

    Ref<Object> missileMod;
    int missileForce = 0;

    HomingMissile() { missileVelocity = 300.f; }
    CORVANE_FIELDS(missileVelocity, turn, homingMissile, fuseDelay, missileMod, smokePrefab,
                   missileClip, target, missileForce, explosion_Prefab)
    void onContactBegin(const Collision& c) override;

  protected:
    Ref<Object> PickTarget() override;
    Vec3 AimPointOf(const Object& t) const override;
    const char* DefaultTargetTag() const override { return "target"; }
    float Lifetime() const override { return 0.f; }
};
