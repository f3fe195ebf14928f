#pragma once
// The launcher tanks' missile: hunts the player helicopter and stops steering within 1 m of
// its aim point, so a helicopter that sidesteps at the last moment is missed.
#include "game/weapons/SteeredProjectile.h"

class MissilePrefab_Script : public SteeredProjectile {
    CORVANE_COMPONENT(MissilePrefab_Script)

    CORVANE_FIELDS(missileVelocity, turn, fuseDelay, smokePrefab, missileClip, explosionClip, explosion_Prefab, homingMissile, target, targetTag, targetPos)
    void onContactBegin(const Collision& c) override;

protected:
    Ref<Object> PickTarget() override { return FirstWithTargetTag(); }
    const char* DefaultTargetTag() const override { return "Player"; }
    float Lifetime() const override { return 10.f; }
    float CutoffSquared() const override { return 1.f; }
};
