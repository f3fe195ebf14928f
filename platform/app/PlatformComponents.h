#pragma once
namespace platform {
class ComponentRegistry;
/// Every component type the engine itself provides (bodies, colliders, renderers, ...).
void registerPlatformComponents(ComponentRegistry& registry);
}  // namespace platform
