#include "platform/audio/AudioComponents.h"

#include "platform/world/ComponentRegistry.h"

namespace platform {

void registerAudioComponents(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace platform
