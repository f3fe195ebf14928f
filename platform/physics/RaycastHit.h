#pragma once
// What a ray or line query reports about the first collider it meets.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class Object;
class Component;

struct RaycastHit {
    Vec3 point{0.f};          ///< world position of the hit
    Vec3 normal{0.f};         ///< world surface normal at the hit, facing the ray
    float distance = 0.f;     ///< metres from the ray's origin
    Ref<Component> collider;  ///< the collider that was hit
    Ref<Object> object;       ///< the collider's own object
    Ref<Object> body;         ///< the object of the rigid body the collider belongs to (or null)
};

}  // namespace platform
