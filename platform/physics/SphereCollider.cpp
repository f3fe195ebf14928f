/*
 * Passes the radius to a Fields visitor after the base collider's fields.
 */
#include "platform/physics/SphereCollider.h"

namespace platform {

void SphereCollider::describe(Fields& f) {
    Collider::describe(f);
    f("radius", radius_);
}

}  // namespace platform
