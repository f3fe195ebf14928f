#pragma once
// The allied jet of the air strike: from its spawn point to the entry point "JetStartingPos",
// level to the point the crosshair aimed at when it was called, where it drops a stick of
// ten bombs (one a frame, alternating sides), then on to "JetEndPos", where it vanishes.
#include "game/Prelude.h"
#include "game/weapons/Helicopter_Weapon_Script.h"

class Allied_Fighters_AI : public GameScript {
    CORVANE_COMPONENT(Allied_Fighters_AI)

    Ref<Object> mTransform;
    Ref<Object> StartingPos;
    Ref<Object> EndPos;
    Vec3 TargetPos{0.f};
    Vec3 Destination{0.f};
    Ref<Helicopter_Weapon_Script> HelicopterWeaponScript;
    float Bombing_Timer = 0.f;
    float Bombing_Timer_Delay = 0.f;
    int Bomb_Count = 0;
    bool StartFire = false;
    TemplateRef Bomb_prefab;

    CORVANE_FIELDS(mTransform, StartingPos, EndPos, TargetPos, Destination, HelicopterWeaponScript,
                   Bombing_Timer, Bombing_Timer_Delay, Bomb_Count, StartFire, Bomb_prefab)

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void PlaySound();
    void DestroyGameObject();
};
