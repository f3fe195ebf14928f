#pragma once
namespace platform {
class ComponentRegistry;
/// Registers the render component types (scene files name them by type).
void registerRenderComponents(ComponentRegistry& registry);
}  // namespace platform
