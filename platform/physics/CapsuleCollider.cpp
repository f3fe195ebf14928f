/*
 * Adds the capsule's dimensions and axis to the fields every collider describes.
 */
#include "platform/physics/CapsuleCollider.h"

namespace platform {

void CapsuleCollider::describe(Fields& f) {
    Collider::describe(f);
    f("radius", radius_);
    f("height", height_);
    f("direction", direction_);
}

}  // namespace platform
