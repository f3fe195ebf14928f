#pragma once
namespace platform {
class ComponentRegistry;
/// Registers the audio component types (scene files name them by type).
void registerAudioComponents(ComponentRegistry& registry);
}  // namespace platform
