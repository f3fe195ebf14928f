/*
 * Converts between world poses and the parent-relative values that are actually stored. Reads
 * climb the parent chain until they meet a kept pose and fill the caches on the way back; writes
 * of world values are turned into local ones and end in moved(), which drops the caches downwards.
 * Re-parenting edits the child lists on both sides, then tells the owning object.
 */
#include "platform/world/Transform.h"

#include <algorithm>

#include "platform/world/Object.h"

namespace platform {

const Pose& Transform::worldPose() const {
    if (!worldKnown_) {
        world_ = parent_ ? parent_->worldPose().compose(localPose()) : localPose();
        worldKnown_ = true;
    }
    return world_;
}

const Mat4& Transform::localToWorldMatrix() const {
    if (!matrixKnown_) {
        matrix_ = worldPose().matrix();
        matrixKnown_ = true;
    }
    return matrix_;
}

void Transform::staleBelow() {
    // A transform whose values are already out of date has none kept below it either.
    if (!worldKnown_) return;
    // Both flags drop together because the matrix is built from the pose.
    worldKnown_ = matrixKnown_ = false;
    for (Transform* c : children_) c->staleBelow();
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return worldPose().position;
}

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? parent_->worldPose().toLocalPoint(p) : p);
}

Quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    return worldPose().rotation;
}

void Transform::setRotation(const Quat& q) {
    setLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q)
                             : glm::normalize(q));
}

Vec3 Transform::lossyScale() const {
    return parent_ ? worldPose().scale : localScale_;
}

void Transform::setWorldPose(const Vec3& p, const Quat& q) {
    // Scale stays as it is, and version() rises by two, once per setter.
    setPosition(p);
    setRotation(q);
}

void Transform::rotate(const Vec3& eulerDeg, Space space) {
    const Quat r = fromEuler(eulerDeg);
    if (space == Space::Self)
        setLocalRotation(glm::normalize(localRotation_ * r));
    else
        setRotation(glm::normalize(r * rotation()));
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat r = angleAxis(degrees, axis);
    // A half turn about the y axis through the origin takes an object at (2, 0, 0) to (-2, 0, 0).
    setPosition(point + r * (position() - point));
    setRotation(glm::normalize(r * rotation()));
}

void Transform::translate(const Vec3& delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
    const Vec3 d = target - position();
    // Within a millionth of a unit there is no usable direction, so the rotation stays.
    if (glm::dot(d, d) < 1e-12f) return;
    setRotation(lookRotation(d, up));
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
    // Refusing a descendant keeps the parent chain free of loops, which worldPose() and root()
    // would follow for ever.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // Taken while the old parent still applies.
    const Pose world = worldPose();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        const Pose local = parent_ ? parent_->worldPose().relative(world) : world;
        localPosition_ = local.position;
        localRotation_ = local.rotation;
        localScale_ = local.scale;
    }
    moved();
    owner_->hierarchyChanged();
}

Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    // For "arm/hand" the first child named "arm" is entered, then its first child named "hand".
    // There is no backtracking into a second "arm", and an empty path gives this transform itself.
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace platform
