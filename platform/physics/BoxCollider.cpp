/*
 * Adds the box's edge lengths to the fields every collider describes.
 */
#include "platform/physics/BoxCollider.h"

namespace platform {

void BoxCollider::describe(Fields& f) {
    Collider::describe(f);
    f("size", size_);
}

}  // namespace platform
