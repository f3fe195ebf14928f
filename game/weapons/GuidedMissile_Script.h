#pragma once
// The tube tanks' guided missile: hunts the player helicopter for 2 s and stops steering
// within 10 m of its aim point.
#include "game/weapons/SteeredProjectile.h"

class GuidedMissile_Script : public SteeredProjectile {
    CORVANE_COMPONENT(GuidedMissile_Script)

    CORVANE_FIELDS(missileVelocity, turn, fuseDelay, smokePrefab, missileClip, explosionClip, explosion_Prefab, homingMissile, target, targetPos, targetTag)
    void onContactBegin(const Collision& c) override;

protected:
    Ref<Object> PickTarget() override { return FirstWithTargetTag(); }
    const char* DefaultTargetTag() const override { return "Player"; }
    float Lifetime() const override { return 2.f; }
    float CutoffSquared() const override { return 100.f; }
};
