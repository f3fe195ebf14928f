#pragma once
// A simulated body. Its colliders are those on its own object and on descendants that have
// no rigid body of their own (a compound). Units: kg, m/s, and radians per second for the
// angular velocity (world axes). The centre of mass is given in the object's own frame, in
// metres along its axes; (0, 0, 0), the object's origin, unless set.
//
// Forces and torques added between steps act on the next step: Force and Acceleration for
// that one step (Δv = F/m·Δt and F·Δt), Impulse and VelocityChange at once (Δv = F/m and F).
// Frozen axes keep their position (world x/y/z) or rotation whatever forces, velocities
// or contacts say; only a write to the transform moves them.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/world/Component.h"
#include "platform/world/Transform.h"

namespace platform {

class PhysicsWorld;
struct BodyState;

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

/// Bits of RigidBody::constraints().
enum RigidBodyConstraints : unsigned {
    kFreezeNone = 0,
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezePositionZ = 4,
    kFreezeRotationX = 8,
    kFreezeRotationY = 16,
    kFreezeRotationZ = 32,
    kFreezePosition = 7,
    kFreezeRotation = 56,
    kFreezeAll = 63,
};

class RigidBody final : public Component {
    CORVANE_COMPONENT(RigidBody)
  public:
    RigidBody() = default;
    ~RigidBody() override;

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    float mass() const { return mass_; }
    void setMass(float kg);
    float drag() const { return drag_; }
    void setDrag(float d) { drag_ = d < 0.f ? 0.f : d; }
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d) { angularDrag_ = d < 0.f ? 0.f : d; }
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool on);
    /// Continuous collision detection on always (fast bodies get it anyway).
    bool continuous() const { return continuous_; }
    void setContinuous(bool on);

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    /// Radians per second about the world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);
    Vec3 centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(const Vec3& local);
    /// The centre of mass in the world.
    Vec3 worldCenterOfMass() const;

    void addForce(const Vec3& f, ForceMode mode = ForceMode::Force, Space space = Space::World);
    void addTorque(const Vec3& t, ForceMode mode = ForceMode::Force, Space space = Space::World);
    void addRelativeForce(const Vec3& f, ForceMode mode = ForceMode::Force) {
        addForce(f, mode, Space::Self);
    }
    void addRelativeTorque(const Vec3& t, ForceMode mode = ForceMode::Force) {
        addTorque(t, mode, Space::Self);
    }
    /// A force at a world point: the force on the centre plus the torque about it.
    void addForceAtPosition(const Vec3& f, const Vec3& point, ForceMode mode = ForceMode::Force);
    /// Pushes the body by F·(1 − d/R) along the direction from (centre − up·upwardsModifier)
    /// to the body when its centre of mass lies within R of `centre` (d = that distance),
    /// as a force for one step (or in the given mode).
    void addExplosionForce(float force, const Vec3& centre, float radius,
                           float upwardsModifier = 0.f, ForceMode mode = ForceMode::Force);

    /// Moves the body to a pose through the simulation in the next step (pushing what is in
    /// the way when kinematic); the transform follows after that step.
    void movePosition(const Vec3& p);
    void moveRotation(const Quat& q);

    unsigned constraints() const;
    void setConstraints(unsigned bits);
    void releaseAllConstraints() { setConstraints(kFreezeNone); }

    /// Bodies that share a non-zero group pass through each other (the rounds of one gun
    /// converge on one aim point and must not knock each other down on the way); 0 touches
    /// everything. Read when two bodies first come near each other.
    int collisionGroup() const { return collisionGroup_; }
    void setCollisionGroup(int g) { collisionGroup_ = g; }

    /// True while the body takes part in the simulation.
    bool isSimulated() const { return state_ != nullptr; }

  private:
    friend class PhysicsWorld;
    friend struct PhysicsImpl;
    void applyProps();
    void changed();

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezePositionX_ = false, freezePositionY_ = false, freezePositionZ_ = false;
    bool freezeRotationX_ = false, freezeRotationY_ = false, freezeRotationZ_ = false;
    bool continuous_ = false;
    int collisionGroup_ = 0;
    Vec3 velocity_{0.f};
    Vec3 angularVelocity_{0.f};
    Vec3 centerOfMass_{0.f};

    PhysicsWorld* physics_ = nullptr;
    BodyState* state_ = nullptr;  // owned by the physics world while simulated
};

}  // namespace platform
