/*
 * Adds the mesh source and hull choice to the fields every collider describes.
 */
#include "platform/physics/MeshCollider.h"

namespace platform {

void MeshCollider::describe(Fields& f) {
    Collider::describe(f);
    f("model", model_);
    f("node", node_);
    f("convex", convex_);
}

}  // namespace platform
