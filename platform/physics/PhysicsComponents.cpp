#include "platform/physics/PhysicsComponents.h"

#include "platform/world/ComponentRegistry.h"

namespace platform {

void registerPhysicsComponents(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace platform
