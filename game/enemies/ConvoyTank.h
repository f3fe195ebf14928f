#pragma once
// A convoy vehicle: drives once through its four waypoints; reaching the fourth fails the
// mission and halts every convoy vehicle. The root object carries a kinematic rigid body
// (the script places the vehicle) and a collider; destruction hands the wreck to physics.
#include "game/Prelude.h"
#include "game/enemies/EnemyHits.h"

class ConvoyTank : public GameScript {
    CORVANE_COMPONENT(ConvoyTank)
  public:
    static constexpr int kGunBulletThreshold = 20;
    static constexpr float kTurnRate = 3.5f;  ///< slerp fraction per second
    static constexpr float kSpeed = 25.5f;    ///< metres per second

    Ref<Object> Pos1, Pos2, Pos3, Pos4;
    Ref<Object> Target;
    Ref<Object> ExplosionPrefab;
    int CollisionsCount = 0;
    Ref<MeshRenderer> BaseRenderer;
    Ref<MeshRenderer> TurretRenderer;
    /// Set once any convoy vehicle has reached its fourth waypoint: all of them stop.
    inline static bool StopMovement = false;
    PlayerWeaponRef HelicopterWeaponScript;
    /// Only the scene sets it: whether destruction reports to the target list.
    bool Destroyable = false;

    CORVANE_FIELDS(Pos1, Pos2, Pos3, Pos4, Target, ExplosionPrefab, CollisionsCount, BaseRenderer,
                   TurretRenderer, HelicopterWeaponScript, Destroyable)
    CORVANE_STATICS(ConvoyTank, StopMovement)
    void onStart() override;
    void onUpdate() override;
    void onContactBegin(const Collision& c) override;

    void Dismantle();
    void StopAnim();
    /// Removes the whole vehicle; no rule calls it, a scene may.
    void DestroyGameObject();
};
