#include "game/GameScripts.h"

#include "platform/world/ComponentRegistry.h"

void registerGameScripts(platform::ComponentRegistry& registry) {
    (void)registry;
}
