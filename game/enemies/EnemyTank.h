#pragma once
// What the three armoured vehicles share: their hit rule (hits are ignored once the tank
// carries "Finish"; a gun-bullet kill leaves an explosion where the bullet struck) and
// their destruction (the "Destroy" flag of the state machine, "Finish", the report to the
// target list, removal 5 s later). Each class lists its own fields in its own order.
#include "game/Prelude.h"
#include "game/enemies/EnemyHits.h"
#include "platform/anim/Animator.h"

class EnemyTank : public GameScript {
  public:
    static constexpr float kRemovalDelay = 5.f;

    Ref<platform::Animator> animator;
    TemplateRef explosion_Prefab;
    int CollisionsCount = 0;
    PlayerWeaponRef HelicopterWeaponScript;

    // The firing tanks' own (the launcher and the tube tank); each sets its timer and
    // period and lists these in its fields.
    Ref<Object> mTransform;
    TemplateRef MissilePrefab;
    float weapon_Fire_Timer = 0.f;
    float weapon_Fire_Delay = 10.f;
    Ref<Object> PlayerHelicopter;
    /// Looks along the line from the helicopter to the tank, away from the helicopter.
    Quat targetRotation{1.f, 0.f, 0.f, 0.f};
    int Range = 250;

    void onContactBegin(const Collision& c) override;

    void Dismantle();
    /// Removes the whole tank.
    void DestroyObject();
    bool isDestroyed() const;

    /// The helicopter is in range when |d|² is not greater than range² (exactly `range`
    /// metres away is in range).
    static bool InRange(const Vec3& d, int range);
    /// The firing tanks' turn: the y component of `target` replaces the current one, the
    /// other three carry over, and the four are normalised, both rotations taken with
    /// w >= 0. Repeated every frame, this swings the heading towards the target's over
    /// several frames, from any start, and keeps the tilt.
    static Quat TakeHeading(const Quat& current, const Quat& target);

  protected:
    virtual int gunBulletThreshold() const = 0;
    /// First-frame lookups every tank makes: its state machine and the player's weapons.
    void findAnimatorAndWeapon();
    /// The firing tanks' turning step: `targetRotation` looks along d (from the helicopter
    /// to the tank) and the tank takes over its heading.
    void turnBackTowards(const Vec3& d, Quat& targetRotation);
};
