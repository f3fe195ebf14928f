/*
 * Keeps a body's settings in plain fields and mirrors them onto a Bullet body that the physics
 * world owns and that is reached through state_. Enabling hands the component to the world, and
 * disabling saves the live velocities before taking it out. Gravity, frozen axes and continuous
 * collision are written straight to the live Bullet body by applyProps, while mass, kinematic
 * state and centre of mass go through the world's bodyChanged. Forces and velocity writes first
 * bring a waiting body into the simulation, so they may be called right after enabling.
 */
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsPrivate.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/world/Object.h"
#include "platform/world/World.h"

namespace platform {

namespace {

// A body that was added but has not yet reached Bullet is brought in by prepare(), so a force
// given in the same frame as its creation is not lost. The state is tested again afterwards, and
// callers must expect null.
btRigidBody* bulletOf(const PhysicsWorld* physics, BodyState* s) {
    if (s && !s->entry.inWorld && physics) physics->prepare();
    return s && s->entry.inWorld ? s->entry.object.get() : nullptr;
}

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

RigidBody::~RigidBody() {
    if (physics_ && state_) physics_->removeBody(*this);
}

void RigidBody::describe(Fields& f) {
    f("mass", mass_);
    f("drag", drag_);
    f("angularDrag", angularDrag_);
    f("useGravity", useGravity_);
    f("isKinematic", isKinematic_);
    f("freezePositionX", freezePositionX_);
    f("freezePositionY", freezePositionY_);
    f("freezePositionZ", freezePositionZ_);
    f("freezeRotationX", freezeRotationX_);
    f("freezeRotationY", freezeRotationY_);
    f("freezeRotationZ", freezeRotationZ_);
    f("continuous", continuous_);
    f("collisionGroup", collisionGroup_);
    f("velocity", velocity_);
    f("angularVelocity", angularVelocity_);
    f("centerOfMass", centerOfMass_);
}

// With no physics service the component still works as a store of its fields; the null physics_
// turns the calls to the world into no-ops.
void RigidBody::onEnable() {
    physics_ = world().service<PhysicsWorld>();
    if (physics_) physics_->addBody(*this);
}

void RigidBody::onDisable() {
    if (physics_ && state_) {
        // Must come before removeBody: velocity() reads the Bullet body, and the saved values are
        // what the getters return once it is gone.
        velocity_ = velocity();
        angularVelocity_ = angularVelocity();
        physics_->removeBody(*this);
    }
}

void RigidBody::changed() {
    if (physics_) physics_->bodyChanged(*this);
}

void RigidBody::setMass(float kg) {
    // A refused value leaves the old mass in place. Zero is refused too, because Bullet takes a
    // mass of 0 to mean a static body.
    if (!std::isfinite(kg) || kg <= 0.f) return;
    mass_ = kg;
    changed();
}

void RigidBody::setUseGravity(bool on) {
    useGravity_ = on;
    applyProps();
}

void RigidBody::setKinematic(bool on) {
    if (on == isKinematic_) return;
    // The live velocities are saved while the body is still in its old mode, so the fields hold
    // its latest motion when bodyChanged runs.
    if (btRigidBody* b = bulletOf(physics_, state_)) {
        velocity_ = fromBt(b->getLinearVelocity());
        angularVelocity_ = fromBt(b->getAngularVelocity());
    }
    isKinematic_ = on;
    changed();
}

void RigidBody::setContinuous(bool on) {
    continuous_ = on;
    applyProps();
}

Vec3 RigidBody::velocity() const {
    // Asks for the Bullet object itself rather than calling bulletOf, so that reading a velocity
    // does not pull waiting bodies into the simulation.
    if (state_ && state_->entry.object) return fromBt(state_->entry.object->getLinearVelocity());
    return velocity_;
}

void RigidBody::setVelocity(const Vec3& v) {
    if (!finite(v)) return;
    // Stored even when the body is kinematic or not simulated; Bullet gets it below just for a
    // dynamic body. The activate call matters because Bullet does not move a sleeping body.
    velocity_ = v;
    if (btRigidBody* b = bulletOf(physics_, state_); b && !isKinematic_) {
        b->setLinearVelocity(toBt(v));
        b->activate(true);
    }
}

Vec3 RigidBody::angularVelocity() const {
    if (state_ && state_->entry.object) return fromBt(state_->entry.object->getAngularVelocity());
    return angularVelocity_;
}

void RigidBody::setAngularVelocity(const Vec3& w) {
    if (!finite(w)) return;
    angularVelocity_ = w;
    if (btRigidBody* b = bulletOf(physics_, state_); b && !isKinematic_) {
        b->setAngularVelocity(toBt(w));
        b->activate(true);
    }
}

void RigidBody::setCenterOfMass(const Vec3& local) {
    if (!finite(local)) return;
    centerOfMass_ = local;
    changed();
}

Vec3 RigidBody::worldCenterOfMass() const {
    return transform().position() + transform().rotation() * centerOfMass_;
}

void RigidBody::addForce(const Vec3& force, ForceMode mode, Space space) {
    btRigidBody* b = bulletOf(physics_, state_);
    if (!b || isKinematic_ || !finite(force)) return;
    const btVector3 f = toBt(space == Space::Self ? transform().rotation() * force : force);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying first cancels it: 2 m/s² on 5 kg
            // becomes 10 N, which adds 0.04 m/s over a 0.02 s step.
            b->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b->applyCentralImpulse(f * mass_);
            break;
    }
    b->activate(true);
}

void RigidBody::addTorque(const Vec3& torque, ForceMode mode, Space space) {
    btRigidBody* b = bulletOf(physics_, state_);
    if (!b || isKinematic_ || !finite(torque)) return;
    const btVector3 t = toBt(space == Space::Self ? transform().rotation() * torque : torque);
    // Acceleration and velocity change do not depend on the inertia: scale by it first.
    auto throughInertia = [&](const btVector3& v) {
        const btMatrix3x3& inv = b->getInvInertiaTensorWorld();
        // A singular inverse inertia cannot be inverted, so such a body gets no torque instead of
        // infinities.
        return inv.determinant() != 0.f ? inv.inverse() * v : btVector3(0.f, 0.f, 0.f);
    };
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            b->applyTorque(throughInertia(t));
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // Added to the angular velocity directly, so inertia plays no part. The angular factor
            // is 0 on frozen axes and must be applied by hand here, since setAngularVelocity does
            // not do it.
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
            break;
    }
    b->activate(true);
}

void RigidBody::addForceAtPosition(const Vec3& force, const Vec3& point, ForceMode mode) {
    addForce(force, mode, Space::World);
    // The lever arm runs from the centre of mass to the point: a force of (0, 0, 10) applied 2 m
    // along +x gives a torque of (0, -20, 0).
    addTorque(glm::cross(point - worldCenterOfMass(), force), mode, Space::World);
}

void RigidBody::addExplosionForce(float force, const Vec3& centre, float radius,
                                  float upwardsModifier, ForceMode mode) {
    // Written as a negated comparison so that a NaN radius is refused as well.
    if (!(radius > 0.f) || !std::isfinite(force)) return;
    const Vec3 at = worldCenterOfMass();
    const float d = glm::length(at - centre);
    if (d > radius) return;
    // Lowering the centre tilts the push upwards without changing the falloff, which uses the true
    // distance d. With force 100, radius 10, a body 5 m away at the same height and a modifier of
    // 5, the push is 50 at 45 degrees upwards.
    Vec3 dir = at - (centre - kUp * upwardsModifier);
    const float len = glm::length(dir);
    dir = len > 1e-6f ? dir / len : kUp;
    addForce(dir * (force * (1.f - d / radius)), mode, Space::World);
}

void RigidBody::movePosition(const Vec3& p) {
    if (state_ && finite(p)) state_->movePosition = p;
}

void RigidBody::moveRotation(const Quat& q) {
    if (state_) state_->moveRotation = glm::normalize(q);
}

unsigned RigidBody::constraints() const {
    return (freezePositionX_ ? kFreezePositionX : 0u) | (freezePositionY_ ? kFreezePositionY : 0u) |
           (freezePositionZ_ ? kFreezePositionZ : 0u) | (freezeRotationX_ ? kFreezeRotationX : 0u) |
           (freezeRotationY_ ? kFreezeRotationY : 0u) | (freezeRotationZ_ ? kFreezeRotationZ : 0u);
}

// Replaces the whole set: an axis whose bit is missing is released. For example, 17 freezes
// position x and rotation y and frees the rest.
void RigidBody::setConstraints(unsigned bits) {
    freezePositionX_ = bits & kFreezePositionX;
    freezePositionY_ = bits & kFreezePositionY;
    freezePositionZ_ = bits & kFreezePositionZ;
    freezeRotationX_ = bits & kFreezeRotationX;
    freezeRotationY_ = bits & kFreezeRotationY;
    freezeRotationZ_ = bits & kFreezeRotationZ;
    applyProps();
}

void RigidBody::applyProps() {
    // Without a Bullet body the settings just stay in the fields.
    if (!state_ || !state_->entry.object || !physics_) return;
    btRigidBody& b = *state_->entry.object;
    b.setLinearFactor(btVector3(freezePositionX_ ? 0.f : 1.f, freezePositionY_ ? 0.f : 1.f,
                                freezePositionZ_ ? 0.f : 1.f));
    b.setAngularFactor(btVector3(freezeRotationX_ ? 0.f : 1.f, freezeRotationY_ ? 0.f : 1.f,
                                 freezeRotationZ_ ? 0.f : 1.f));
    if (useGravity_) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(toBt(physics_->gravity()));
    } else {
        // The flag keeps Bullet from giving the body the world's gravity again when that is set
        // later; zeroing the gravity alone would not last.
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0.f, 0.f, 0.f));
    }
    // Continuous collision for anything that moves more than half its smallest extent in a
    // step: thin fast projectiles must not pass through their targets.
    btVector3 lo, hi;
    b.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 ext = hi - lo;
    // The floor keeps the threshold above zero, which Bullet reads as continuous collision
    // switched off. A smallest extent of 0.2 m gives a threshold of 0.1 m per step, or 5 m/s at
    // 0.02 s, and a swept sphere of 0.08 m that fits inside the shape.
    const float smallest = std::max(0.01f, std::min({ext.x(), ext.y(), ext.z()}));
    b.setCcdMotionThreshold(continuous_ ? 1e-4f : smallest * 0.5f);
    b.setCcdSweptSphereRadius(smallest * 0.4f);
    b.activate(true);
}

}  // namespace platform
