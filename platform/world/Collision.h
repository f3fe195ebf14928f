#pragma once
// What the contact and trigger hooks of a script receive.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class Object;
class Component;

struct ContactPoint {
    Vec3 point{0.f};   ///< world position
    Vec3 normal{0.f};  ///< world direction, pointing from the other object towards this one
    float separation = 0.f;
};

struct Collision {
    Ref<Object> other;  ///< the other object (the owner of its collider)
    Ref<Component> otherCollider;
    Vec3 relativeVelocity{0.f};
    std::vector<ContactPoint> contacts;  ///< empty for the end of a contact
};

}  // namespace platform
