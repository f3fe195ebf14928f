#include "platform/app/PlatformComponents.h"

#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"

namespace platform {

void registerPlatformComponents(ComponentRegistry& registry) {
    registerPhysicsComponents(registry);
    registerRenderComponents(registry);
    registerAudioComponents(registry);
    registerAnimComponents(registry);
}

}  // namespace platform
