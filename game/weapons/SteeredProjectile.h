#pragma once
// What every guided missile and rocket shares: spawned at rest, it waits out its fuse,
// plays its ignition sound and takes its target once; from then on every physics step it
// flies at `missileVelocity` along its nose while the nose turns towards the aim point by
// at most `turn` degrees. The members differ in whom they hunt, when they stop steering,
// how long they live and what makes them burst.
#include <string>

#include "game/Prelude.h"
#include "platform/render/ParticleEmitter.h"

class SteeredProjectile : public GameScript {
  public:
    float missileVelocity = 100.f;
    float turn = 20.f;
    float fuseDelay = 0.f;
    platform::Ref<platform::ParticleEmitter> smokePrefab;
    AssetRef missileClip{AssetKind::Sound};
    AssetRef explosionClip{AssetKind::Sound};
    TemplateRef explosion_Prefab;
    Ref<RigidBody> homingMissile;
    Ref<Object> target;
    Vec3 targetPos{0.f};
    std::string targetTag;

    void onStart() override;
    void onFixedUpdate() override;

    /// The fuse and the ignition.
    Routine Fire();
    /// Removes the projectile (no burst, no sound): the end of its lifetime.
    void DestroyObject();

  protected:
    /// Whom the projectile hunts, chosen once at ignition.
    virtual Ref<Object> PickTarget() = 0;
    /// The point steered at: 2 m above the target's origin unless a member says otherwise.
    virtual Vec3 AimPointOf(const Object& t) const;
    /// The tag set on the first frame; the one the projectile is meant to hit.
    virtual const char* DefaultTargetTag() const = 0;
    /// Seconds from the first frame to DestroyObject; 0 for no limit.
    virtual float Lifetime() const = 0;
    /// Steering stops for good once the squared distance to the aim point is this or less
    /// (0: never).
    virtual float CutoffSquared() const { return 0.f; }

    /// The burst: camera shake (0 for none), explosion sound at `soundAt`, an explosion
    /// copy at `explosionAt` with the projectile's rotation, smoke off, removal.
    void Explode(float shake, const Vec3& soundAt, const Vec3& explosionAt);
    /// The chase camera's shake; nothing without one.
    void ShakeCamera(float intensity);

    // The enemies' way: hunt the first object carrying `targetTag` ("Player"), burst only
    // on touching it (sound at the projectile itself); terrain, buildings and vehicles only
    // deflect them.
    Ref<Object> FirstWithTargetTag();
    void ExplodeOnTargetTag(const Collision& c, float shake);
};
