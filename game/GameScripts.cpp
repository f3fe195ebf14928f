#include "game/GameScripts.h"

#include "platform/world/ComponentRegistry.h"
#include "platform/world/World.h"

void registerGameScripts(platform::ComponentRegistry& registry) {
    (void)registry;
}

void prepareGameScene(platform::World& world, const std::string& scene, int buildIndex) {
    (void)world;
    (void)scene;
    (void)buildIndex;
}

std::string defaultGameScene() { return "Mission1"; }
