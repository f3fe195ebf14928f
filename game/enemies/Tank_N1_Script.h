#pragma once
// The tube tank: turns its back towards the helicopter and fires one missile from its
// tube at most every 5 s while the helicopter is within range; its timer starts past the
// period, so a helicopter in range on the first frame is fired at once.
#include "game/enemies/EnemyTank.h"

class Tank_N1_Script : public EnemyTank {
    CORVANE_COMPONENT(Tank_N1_Script)
public:
    static constexpr int kGunBulletThreshold = 14;

    platform::Ref<platform::Object> mTransform;
    platform::TemplateRef MissilePrefab;
    float weapon_Fire_Timer = 10.01f;
    float weapon_Fire_Delay = 5.f;
    platform::Ref<platform::Object> PlayerHelicopter;
    platform::Quat targetRotation{1.f, 0.f, 0.f, 0.f};
    int Range = 250;
    platform::Ref<platform::Object> MissileTube;

    void describe(platform::Fields& f) override;
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void FireMissile();

protected:
    int gunBulletThreshold() const override { return kGunBulletThreshold; }
};
