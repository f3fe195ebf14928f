#pragma once
// The game's entry points into the engine: every behaviour script type and every class
// with process-wide values is registered here, and the game's rules for starting a scene.
#include <string>

namespace platform {
class ComponentRegistry;
class World;
}  // namespace platform

void registerGameScripts(platform::ComponentRegistry& registry);
/// Runs after a scene is built and before its creation steps.
void prepareGameScene(platform::World& world, const std::string& scene, int buildIndex);
/// The scene the game starts with when no --scene is given.
std::string defaultGameScene();
