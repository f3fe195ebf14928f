#include "platform/anim/AnimComponents.h"

#include "platform/world/ComponentRegistry.h"

namespace platform {

void registerAnimComponents(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace platform
