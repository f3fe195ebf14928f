/*
 * Adds both concrete animation components to the given registry; their abstract base
 * AnimatedComponent is not registered.
 */
#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/world/ComponentRegistry.h"

namespace platform {

void registerAnimComponents(ComponentRegistry& registry) {
    registry.add<ClipPlayer>();
    registry.add<Animator>();
}

}  // namespace platform
