/*
 * Connects a collider to the world's physics service: enabling registers it, disabling removes it,
 * and the setters report their changes through changed().
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/world/World.h"

namespace platform {

Collider::~Collider() {
    if (physics_ && state_) physics_->removeCollider(*this, false);  // too late to tell anyone
}

void Collider::describe(Fields& f) {
    f("center", center_);
    f("isTrigger", isTrigger_);
}

void Collider::onEnable() {
    physics_ = world().service<PhysicsWorld>();
    if (physics_) physics_->addCollider(*this);
}

void Collider::onDisable() {
    if (physics_) physics_->removeCollider(*this);
}

void Collider::setTrigger(bool on) {
    isTrigger_ = on;
    changed();
}

void Collider::setCenter(const Vec3& c) {
    center_ = c;
    changed();
}

// Before the first onEnable() physics_ is null, so setters then just store their value.
void Collider::changed() {
    if (physics_) physics_->colliderChanged(*this);
}

}  // namespace platform
