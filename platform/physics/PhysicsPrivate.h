#pragma once
// Inside the physics layer: the Bullet objects behind bodies and colliders. Not for game code.
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/world/Object.h"

class btTriangleInfoMap;

namespace platform {

class World;
class Resources;

inline btVector3 toBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 fromBt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion toBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat fromBt(const btQuaternion& q) {
    return makeQuat(q.x(), q.y(), q.z(), q.w());
}
inline btTransform toBt(const Vec3& p, const Quat& q) {
    return btTransform(toBt(q), toBt(p));
}

/// A collider's shape as built for one scale, with whatever the shape keeps pointers into.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    btTransform offset = btTransform::getIdentity();  ///< in the collider object's frame
    Vec3 scale{1.f};
    bool concave = false;
    std::vector<float> heights;
    std::unique_ptr<btStridingMeshInterface> mesh;
    std::unique_ptr<btTriangleInfoMap> edgeInfo;
};

/// One Bullet collision object: a body with all its colliders, or a single static collider,
/// or a single trigger.
struct Entry {
    enum class Kind { Body, Static, Trigger };
    Kind kind = Kind::Static;
    std::unique_ptr<btRigidBody> object;
    std::unique_ptr<btCompoundShape> compound;
    RigidBody* body = nullptr;  ///< the body (Body) or the body above a trigger (may be null)
    std::vector<Collider*> colliders;  ///< compound children in order; one for Static/Trigger
    Object* owner = nullptr;           ///< the object whose pose the Bullet object follows
    unsigned chainVersion = ~0u;
    bool inWorld = false;

    Collider* colliderAt(int childIndex) const {
        if (colliders.empty()) return nullptr;
        if (compound && childIndex >= 0 && childIndex < static_cast<int>(colliders.size()))
            return colliders[static_cast<size_t>(childIndex)];
        return colliders.front();
    }
};

struct ColliderState {
    Collider* collider = nullptr;
    std::unique_ptr<BuiltShape> built;
    bool dirty = true;           ///< fields or scale changed: build again
    bool failed = false;         ///< building failed (message logged once)
    Entry* entry = nullptr;      ///< where the shape lives now
    std::unique_ptr<Entry> own;  ///< the entry of a static collider or trigger
    unsigned relVersion = ~0u;   ///< versions between the collider's object and its body
};

struct BodyState {
    RigidBody* rb = nullptr;
    Entry entry;
    bool rebuild = true;  ///< colliders, mass or kinematic flag changed
    std::optional<Vec3> movePosition;
    std::optional<Quat> moveRotation;
    Vec3 stepVelocity{0.f};  ///< velocity before the step, for contact reports
};

/// Sum of the pose versions from `o` up to (not including) `stop`: any write in between
/// raises it, since versions only grow.
inline unsigned chainVersion(const Object& o, const Object* stop = nullptr) {
    unsigned v = 0;
    for (const Transform* t = &o.transform(); t && &t->object() != stop; t = t->parent())
        v += t->version();
    return v;
}

}  // namespace platform
