#pragma once
// The armoured carrier: no weapon, no movement; a target that takes 14 gun bullets.
#include "game/enemies/EnemyTank.h"

class Tank_APC_Script : public EnemyTank {
    CORVANE_COMPONENT(Tank_APC_Script)
  public:
    static constexpr int kGunBulletThreshold = 14;

    CORVANE_FIELDS(animator, HelicopterWeaponScript, explosion_Prefab, CollisionsCount)
    void onStart() override;

  protected:
    int gunBulletThreshold() const override { return kGunBulletThreshold; }
};
