#pragma once
// The simulation of one World: rigid bodies and colliders on Bullet, the fixed step, contact
// and trigger events and the scene queries. One per World; it registers itself as an engine
// system and as the world's service PhysicsWorld, and unregisters when destroyed.
//
// A step (physicsStep, 0.02 s): transforms that scripts wrote since the last step reach the
// simulation (a teleport for dynamic bodies, a push for kinematic ones), drag is applied as
// v *= max(0, 1 - drag * dt), Bullet steps once, the poses go back to the transforms, then
// contact and trigger events go to the scripts of both objects (and of the rigid body's
// object when the collider sits on a child), ordered by the colliders' registration order.
// Every event of the step is told, also to and about objects whose removal a handler asked
// for during it: removal waits for the end of the step. A collider that leaves (removed with
// its object, switched off, or its object deactivated) ends each of its pairs at once.
//
// Queries ignore triggers. A ray that starts inside a collider does not report that collider,
// so a ray cast from within a body finds what lies ahead of it, while a ray from outside
// still meets that body.
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/world/EngineSystem.h"

namespace platform {

class World;
class Object;
class Component;
class RigidBody;
class Collider;
struct PhysicsImpl;

class PhysicsWorld final : public EngineSystem {
  public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    World& world() const { return *world_; }

    void physicsStep(float dt) override;
    void sceneClearing() override;

    /// m/s²; (0, -9.81, 0) by default.
    Vec3 gravity() const;
    void setGravity(const Vec3& g);

    /// First non-trigger collider along `dir` within maxDistance (an unlimited ray reaches
    /// limits::kRayLength, beyond any scene). Colliders of
    /// `ignore` and its descendants are skipped, and so is any collider the origin lies inside.
    bool raycast(const Vec3& origin, const Vec3& dir, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 const Object* ignore = nullptr) const;
    /// As raycast, against the simulation as the last step or query left it: bodies and
    /// colliders added since are not seen, and none is brought in. For looks taken outside
    /// the game's rules (the interface's), which must not change what the next step does.
    bool peekRaycast(const Vec3& origin, const Vec3& dir, RaycastHit& hit,
                     float maxDistance = std::numeric_limits<float>::infinity(),
                     const Object* ignore = nullptr) const;
    /// First non-trigger collider on the segment from `from` to `to`.
    bool linecast(const Vec3& from, const Vec3& to, RaycastHit& hit) const;
    /// Every non-trigger collider whose shape comes within `radius` of `centre`, in the order
    /// the colliders were registered (scene order, then spawn order): stable across runs.
    std::vector<Component*> overlapSphere(const Vec3& centre, float radius) const;

    /// Number of bodies and colliders in the simulation (for tests and the inspector).
    size_t bodyCount() const;
    size_t colliderCount() const;

    /// Brings bodies and colliders added since the last step into the simulation now, so that
    /// forces, velocities and queries reach them before their first step.
    void prepare() const;

    // Called by the components themselves.
    void addBody(RigidBody& b);
    void removeBody(RigidBody& b);
    void bodyChanged(RigidBody& b);
    void addCollider(Collider& c);
    /// Out of the simulation. With `endContacts` every pair it was in ends now: the other
    /// side (and this one, unless its object is being removed) hears the contact end or
    /// trigger exit, as when two part.
    void removeCollider(Collider& c, bool endContacts = true);
    void colliderChanged(Collider& c);
    PhysicsImpl& impl() const { return *impl_; }

  private:
    bool castRay(const Vec3& origin, const Vec3& dir, RaycastHit& hit, float maxDistance,
                 const Object* ignore) const;
    World* world_;
    std::unique_ptr<PhysicsImpl> impl_;
};

}  // namespace platform
