#pragma once
namespace platform {
class ComponentRegistry;
/// Registers the anim component types (scene files name them by type).
void registerAnimComponents(ComponentRegistry& registry);
}  // namespace platform
