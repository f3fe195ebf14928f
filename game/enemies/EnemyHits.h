#pragma once
// What every enemy vehicle and structure shares when something touches it: which copies
// are the player's hits, one counter for gun bullets and rockets, the burnt look of a
// wreck, and the report to the player's target list. Each enemy class keeps its own
// fields and its own destruction sequence; the rules that decide are only here.
#include <initializer_list>
#include <string>
#include <utility>

#include "game/Prelude.h"
#include "game/weapons/Helicopter_Weapon_Script.h"

/// What a touching object is to an enemy, by the whole of its name.
enum class HitKind {
    None,       ///< scenery, the helicopter, enemy projectiles, other enemies
    GunBullet,  ///< "Bullet(Clone)"
    Rocket,     ///< "RocketProjectile(Clone)"
    Instant,    ///< "HomingMissilePrefab(Clone)" or "Bomb(Clone)": destroyed at once
};

/// The weapon system an enemy reports its destruction to (the one on the object tagged
/// "Player").
using PlayerWeaponRef = Ref<Helicopter_Weapon_Script>;

class EnemyHits {
  public:
    static constexpr int kRocketThreshold = 6;
    static constexpr const char* kDestroyedTag = "Finish";

    static HitKind KindOf(const std::string& name);
    /// Counts a gun-bullet or rocket hit in `collisionsCount` and tells whether the enemy
    /// is destroyed by it: rockets at 6, gun bullets at the class's own threshold, both
    /// checked against the one shared count. Guided missiles and bombs destroy at once
    /// without counting; anything else neither counts nor destroys.
    static bool Destroys(HitKind kind, int& collisionsCount, int gunBulletThreshold);

    /// The burnt colours of a wreck: "_Color" (0.165, 0.165, 0.165, 1), "_SpecColor" black.
    static void Burn(MeshRenderer* renderer);

    /// The weapon system of the object tagged "Player"; empty when there is none.
    static PlayerWeaponRef FindPlayerWeapon(World& world);
    /// Drops every destroyed or vanished entry from the player's target list.
    static void PurgeTargets(const PlayerWeaponRef& weapon);

    /// Closer than 2 m to the waypoint (exactly 2 m is not near); false without one.
    static bool IsNear(const Ref<Object>& waypoint, const Vec3& p);
    /// One frame on the way to a waypoint: turn by the slerp fraction dt·turnRate towards
    /// the rotation that looks at `goal`, then move straight at it by at most dt·speed.
    static void Steer(Transform& t, const Vec3& goal, float turnRate, float speed, float dt);

    /// The transform of the object tagged "Player", or empty.
    static Ref<Object> FindPlayer(World& world);
    /// One log line naming every reference in `refs` that the scene left empty (the steps
    /// that need them do nothing). True when all are there.
    static bool Require(const Object& who, const char* script,
                        std::initializer_list<std::pair<const char*, const Ref<Object>*>> refs);
};
