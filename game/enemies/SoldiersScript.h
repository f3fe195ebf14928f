#pragma once
// A soldier's states and walk. After a wait that grows with its number the soldier walks
// to its own spot beside its rally point, then stands facing the helicopter (its weapon,
// SoldierWeapon, fires from there). An area blast sets Destroyed; the soldier then dies
// with an explosion and a death clip and is removed 5 s later.
#include "game/Prelude.h"

/// A soldier's state.
enum EnemyStates { IDLE = 0, RUN = 1, FIRE = 2, DEAD = 3 };

class SoldiersScript : public GameScript {
    CORVANE_COMPONENT(SoldiersScript)
  public:
    static constexpr float kWalkRate = 0.15f;  ///< fraction of the way per second
    static constexpr float kRemovalDelay = 5.f;

    Ref<Object> mTransform;
    Ref<Object> Destination;
    bool Destroyed = false;
    TemplateRef ExplosionPrefab;
    bool DeadCalled = false;
    float Range = 2.f;
    float Delay = 0.f;
    float DelayTimer = 0.f;
    int EnemyNo = 0;
    Vec2 CurrentPos{0.f};
    Vec2 DestPos{0.f};
    Ref<Object> PlayerHelicopter;
    EnemyStates enemyState = IDLE;

    CORVANE_FIELDS(mTransform, Destination, Destroyed, ExplosionPrefab, DeadCalled, Range, Delay,
                   DelayTimer, EnemyNo, CurrentPos, DestPos, PlayerHelicopter, enemyState)
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void Move();
    void Fire();
    void Dead();
    void DestroyObject();

    bool isRifleman() const;
    /// Inside the square of half-width Range around DestPos, in world x and z.
    bool hasArrived() const;

  private:
    bool hasDestination_ = false;
};
