#pragma once
// The rocket soldiers' rocket: hunts the player helicopter for 2 s and steers to the end.
#include "game/weapons/SteeredProjectile.h"

class RocketPrefab_Script : public SteeredProjectile {
    CORVANE_COMPONENT(RocketPrefab_Script)

    CORVANE_FIELDS(missileVelocity, turn, fuseDelay, smokePrefab, missileClip, explosionClip, explosion_Prefab, homingMissile, target, targetPos, targetTag)
    void onContactBegin(const Collision& c) override;

protected:
    Ref<Object> PickTarget() override { return FirstWithTargetTag(); }
    const char* DefaultTargetTag() const override { return "Player"; }
    float Lifetime() const override { return 2.f; }
};
