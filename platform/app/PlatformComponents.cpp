/*
 * Fills a registry with the engine's own component types. TimedRemoval is added directly; the
 * other groups go through their modules' register functions, so a new physics or GUI component
 * needs no change here.
 */
#include "platform/app/PlatformComponents.h"

#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/gui/GuiComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/world/ComponentRegistry.h"
#include "platform/world/TimedRemoval.h"

namespace platform {

void registerPlatformComponents(ComponentRegistry& registry) {
    registry.add<TimedRemoval>();
    registerPhysicsComponents(registry);
    registerRenderComponents(registry);
    registerAudioComponents(registry);
    registerAnimComponents(registry);
    registerGuiComponents(registry);
}

}  // namespace platform
