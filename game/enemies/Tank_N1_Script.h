#pragma once
// The tube tank: turns its back towards the helicopter and fires one missile from its
// tube at most every 5 s while the helicopter is within range; its timer starts past the
// period, so a helicopter in range on the first frame is fired at once.
#include "game/enemies/EnemyTank.h"

class Tank_N1_Script : public EnemyTank {
    CORVANE_COMPONENT(Tank_N1_Script)
  public:
    static constexpr int kGunBulletThreshold = 14;

    Ref<Object> MissileTube;

    Tank_N1_Script() {
        weapon_Fire_Timer = 10.01f;
        weapon_Fire_Delay = 5.f;
    }

    CORVANE_FIELDS(mTransform, animator, MissilePrefab, weapon_Fire_Timer, weapon_Fire_Delay,
                   PlayerHelicopter, HelicopterWeaponScript, explosion_Prefab, CollisionsCount,
                   targetRotation, Range, MissileTube)
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void FireMissile();

  protected:
    int gunBulletThreshold() const override { return kGunBulletThreshold; }
};
