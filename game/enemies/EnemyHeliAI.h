#pragma once
// The enemy helicopter: flies a closed loop through four waypoints until it is shot down,
// then spins about its own vertical axis while physics pulls the wreck down. Its root
// object carries a rigid body (kinematic while it flies), a collider, a renderer and a
// clip player with the looping clip "Fly".
#include "game/Prelude.h"
#include "game/enemies/EnemyHits.h"

class EnemyHeliAI : public GameScript {
    CORVANE_COMPONENT(EnemyHeliAI)
  public:
    static constexpr int kGunBulletThreshold = 20;
    static constexpr float kTurnRate = 1.5f;     ///< slerp fraction per second
    static constexpr float kSpeed = 10.5f;       ///< metres per second
    static constexpr float kSpinPerFrame = 3.f;  ///< degrees, whatever the frame time

    Ref<Object> mTransform;
    Ref<Object> Pos1, Pos2, Pos3, Pos4;
    Ref<Object> Target;
    Ref<Object> ExplosionPrefab;
    int CollisionsCount = 0;
    PlayerWeaponRef HelicopterWeaponScript;
    bool Hit = false;

    CORVANE_FIELDS(mTransform, Pos1, Pos2, Pos3, Pos4, Target, ExplosionPrefab, CollisionsCount,
                   HelicopterWeaponScript, Hit)
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onContactBegin(const Collision& c) override;

    void Dismantle();
    void StopAnim();
    /// Removes the whole helicopter; no rule calls it, a scene may.
    void DestroyGameObject();
};
