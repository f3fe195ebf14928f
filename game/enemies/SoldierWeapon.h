#pragma once
// A soldier's weapon: while its soldier stands in FIRE and the helicopter is within
// 180 m, a shot a little more often than every 5 s, a rocket for a rocket soldier and a
// rifle bullet for anyone else.
#include <string>

#include "platform/world/Script.h"

class SoldiersScript;

class SoldierWeapon : public platform::Script {
    CORVANE_COMPONENT(SoldierWeapon)
public:
    platform::Ref<platform::Object> mTransform;
    platform::Ref<SoldiersScript> soldierScript;
    std::string SoldierType;
    float weapon_Fire_Delay = 10.f;
    float weapon_Fire_Timer = 0.f;
    platform::TemplateRef RocketPrefab;
    platform::TemplateRef BulletPrefab;
    platform::Ref<platform::Object> RocketLauncher;
    platform::Ref<platform::Object> PlayerTransform;
    int Range = 180;

    void describe(platform::Fields& f) override;
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void FireMissile();
    void FireBullet();
};
