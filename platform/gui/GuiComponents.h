#pragma once
namespace platform {
class ComponentRegistry;
/// Registers the GUI component types (screen-space texture and text elements).
void registerGuiComponents(ComponentRegistry& registry);
}  // namespace platform
