#pragma once
// Position, rotation and scale of an object relative to its parent, and the hierarchy.
// The world pose (and its matrix) is worked out through the parent chain when first read
// and kept until this transform or one above it moves or is re-parented.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Object;

enum class Space { Self, World };

class Transform {
  public:
    explicit Transform(Object& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return *owner_; }

    // World pose.
    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    /// Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(const Vec3& deg) { setRotation(fromEuler(deg)); }
    Vec3 lossyScale() const;
    const Pose& worldPose() const;
    void setWorldPose(const Vec3& p, const Quat& q);

    // Pose relative to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        moved();
    }
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) {
        localRotation_ = q;
        moved();
    }
    Vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalEulerAngles(const Vec3& deg) { setLocalRotation(fromEuler(deg)); }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        moved();
    }
    Pose localPose() const { return Pose{localPosition_, localRotation_, localScale_}; }

    // Local axes in world terms.
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }

    Vec3 transformPoint(const Vec3& local) const { return worldPose().toWorldPoint(local); }
    Vec3 inverseTransformPoint(const Vec3& world) const { return worldPose().toLocalPoint(world); }
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const {
        return glm::inverse(rotation()) * world;
    }
    const Mat4& localToWorldMatrix() const;

    /// Turns by Euler angles in degrees about the object's own axes or the world's.
    void rotate(const Vec3& eulerDeg, Space space = Space::Self);
    /// Turns the object about a world point and axis, position and rotation together.
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void translate(const Vec3& delta, Space space = Space::Self);
    /// Points +z at a world point, +y towards `up`.
    void lookAt(const Vec3& target, const Vec3& up = kUp);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Reparents (null = root). With keepWorldPose the world pose stays, else the local one.
    void setParent(Transform* parent, bool keepWorldPose = true);
    size_t childCount() const { return children_.size(); }
    Transform& child(size_t i) const { return *children_[i]; }
    const std::vector<Transform*>& children() const { return children_; }
    /// Descendant by a "/"-separated path of names, or null.
    Transform* find(std::string_view path) const;
    Transform& root();
    bool isChildOf(const Transform& other) const;

    /// Incremented by every write to this transform's local pose; the physics layer
    /// compares it to see which bodies scripts moved.
    unsigned version() const { return version_; }

  private:
    friend class World;
    // A write to the local pose: this transform's and its descendants' world values are
    // out of date (a descendant's are never kept longer than its parent's).
    void moved() {
        ++version_;
        staleBelow();
    }
    void staleBelow();
    Object* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
    unsigned version_ = 0;
    mutable Pose world_;
    mutable Mat4 matrix_{1.f};
    mutable bool worldKnown_ = false, matrixKnown_ = false;
};

}  // namespace platform
