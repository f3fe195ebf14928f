#pragma once
// A soldier's weapon: while its soldier stands in FIRE and the helicopter is within
// 180 m, a shot a little more often than every 5 s, a rocket for a rocket soldier and a
// rifle bullet for anyone else.
#include <string>

#include "game/Prelude.h"
#include "game/enemies/SoldiersScript.h"

class SoldierWeapon : public GameScript {
    CORVANE_COMPONENT(SoldierWeapon)
  public:
    Ref<Object> mTransform;
    Ref<SoldiersScript> soldierScript;
    std::string SoldierType;
    float weapon_Fire_Delay = 10.f;
    float weapon_Fire_Timer = 0.f;
    TemplateRef RocketPrefab;
    TemplateRef BulletPrefab;
    Ref<Object> RocketLauncher;
    Ref<Object> PlayerTransform;
    int Range = 180;

    CORVANE_FIELDS(mTransform, soldierScript, SoldierType, weapon_Fire_Delay, weapon_Fire_Timer,
                   RocketPrefab, BulletPrefab, RocketLauncher, PlayerTransform, Range)
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void FireMissile();
    void FireBullet();
};
