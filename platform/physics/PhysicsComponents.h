#pragma once
namespace platform {
class ComponentRegistry;
/// Registers the physics component types (scene files name them by type).
void registerPhysicsComponents(ComponentRegistry& registry);
}  // namespace platform
