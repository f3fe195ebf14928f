/*
 * Adds the audio source component to the registry that the caller passes in.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/world/ComponentRegistry.h"

namespace platform {

void registerAudioComponents(ComponentRegistry& registry) {
    registry.add<AudioSource>();
}

}  // namespace platform
