#pragma once
// The game's one entry point into the engine's registry: every behaviour script type and
// every class with process-wide values is named here.
namespace platform {
class ComponentRegistry;
}

void registerGameScripts(platform::ComponentRegistry& registry);
