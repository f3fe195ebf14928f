#include "platform/render/RenderComponents.h"

#include "platform/world/ComponentRegistry.h"

namespace platform {

void registerRenderComponents(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace platform
