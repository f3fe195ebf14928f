#pragma once
// The game's entry into the engine. installGame is the one call the executable, the
// benchmarks and the tests' game harness make: every behaviour script type and every class
// with process-wide values, and the game's rules for starting a scene.
#include <string>
#include <vector>

#include "platform/input/PadBindings.h"

namespace platform {
class App;
class ComponentRegistry;
class Settings;
class World;
}  // namespace platform

/// Everything the game adds to an app, before app.start().
void installGame(platform::App& app);

/// The registry part of installGame alone, for tools and tests that load scenes without
/// an app.
void registerGameScripts(platform::ComponentRegistry& registry);
/// Runs after a scene is built and before its creation steps (installGame hooks it up).
void prepareGameScene(platform::World& world, const std::string& scene, int buildIndex);
/// The scene the game starts with when no --scene is given.
std::string defaultGameScene();
/// The scenes by build index: 0 "Loading", 1-8 "Mission1".."Mission8", 9 "MainMenu",
/// 10 "SelectionMenu", 11 "Sandbox".
std::vector<std::string> gameBuildList();
/// The keyboard and gamepad on the game's touch zones (the table in the README): the
/// defaults.
platform::PadBindings gamePadBindings();
/// The defaults with the player's choices of the controls page over them (the settings
/// file's "keys.*" and "pad.*"); declares and saves what the file lacks.
platform::PadBindings gamePadBindings(platform::Settings& settings);
