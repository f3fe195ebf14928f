/*
 * Enters the rigid body and the concrete collider types into the component registry.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/world/ComponentRegistry.h"

namespace platform {

// Collider itself is absent because it is abstract; a new shape needs its own line here to be
// registered with the others.
void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.add<RigidBody>();
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<CapsuleCollider>();
    registry.add<MeshCollider>();
    registry.add<TerrainCollider>();
}

}  // namespace platform
