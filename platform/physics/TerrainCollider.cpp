/*
 * Passes the heightfield reference to a Fields visitor after the base collider's fields.
 */
#include "platform/physics/TerrainCollider.h"

namespace platform {

void TerrainCollider::describe(Fields& f) {
    Collider::describe(f);
    f("heightfield", heightfield_);
}

}  // namespace platform
