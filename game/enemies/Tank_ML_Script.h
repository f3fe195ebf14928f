#pragma once
// The launcher tank: turns its back towards the helicopter and, every 10 s with the
// helicopter within range, fires a salvo of two missiles, right launcher first, the left
// one 0.3 s later.
#include "game/enemies/EnemyTank.h"

class Tank_ML_Script : public EnemyTank {
    CORVANE_COMPONENT(Tank_ML_Script)
  public:
    static constexpr int kGunBulletThreshold = 20;
    static constexpr float kSecondMissileDelay = 0.3f;

    Ref<Object> RightLauncher;
    Ref<Object> LeftLauncher;
    bool FireFromRightLauncher = false;

    CORVANE_FIELDS(mTransform, animator, MissilePrefab, RightLauncher, LeftLauncher,
                   weapon_Fire_Timer, weapon_Fire_Delay, PlayerHelicopter, HelicopterWeaponScript,
                   FireFromRightLauncher, explosion_Prefab, CollisionsCount, targetRotation, Range)
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void FireMissile();

  protected:
    int gunBulletThreshold() const override { return kGunBulletThreshold; }
};
