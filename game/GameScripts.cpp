#include "game/GameScripts.h"

#include "game/data/AppLevelData.h"
#include "game/heli/BlockingFenceScript.h"
#include "game/heli/Helicopter_Script.h"
#include "game/heli/Rotor_Destruction_Script.h"
#include "game/heli/RotorsAnimation.h"
#include "game/heli/SmoothFollow.h"
#include "game/menus/LoadingScreen.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SelectionMenuScript.h"
#include "game/menus/SocialNetworks.h"
#include "game/scene/ShowcasePanel.h"
#include "game/weapons/Helicopter_Weapon_Script.h"
#include "platform/app/SceneManager.h"
#include "platform/world/ComponentRegistry.h"
#include "platform/world/World.h"

void registerGameScripts(platform::ComponentRegistry& registry) {
    AppLevelData::RegisterStatics(registry);
    registry.add<Helicopter_Script>();
    registry.add<SmoothFollow>();
    registry.add<RotorsAnimation>();
    registry.add<Rotor_Destruction_Script>();
    registry.add<BlockingFenceScript>();
    registry.add<ShowcasePanel>();
    registry.add<LoadingScreen>();
    registry.add<MainMenu>();
    registry.add<SelectionMenuScript>();
    SocialNetworks::RegisterStatics(registry);
    registry.addStatics("Helicopter_Script", &Helicopter_Script::describeStatics);
    registry.addStatics("Helicopter_Weapon_Script", [](platform::Fields& f) {
        f("fireBullets", Helicopter_Weapon_Script::fireBullets);
        f("fireRockets", Helicopter_Weapon_Script::fireRockets);
    });
}

void prepareGameScene(platform::World& world, const std::string& scene, int buildIndex) {
    (void)scene;
    SocialNetworks::Install(world.service<platform::SceneManager>());
    // Missions are build indices 1 to 8. Started straight from the command line they have
    // had no main menu to create the game data and pick an aircraft.
    if (buildIndex >= 1 && buildIndex <= 8) AppLevelData::PrepareMission();
}

std::string defaultGameScene() { return "Loading"; }
