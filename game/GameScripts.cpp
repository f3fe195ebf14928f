#include "game/GameScripts.h"

#include "game/data/AppLevelData.h"
#include "game/enemies/ConvoyTank.h"
#include "game/enemies/DestroyObjects_Script.h"
#include "game/enemies/EnemyHeliAI.h"
#include "game/enemies/Rifle_GroundEnemy.h"
#include "game/enemies/SoldierWeapon.h"
#include "game/enemies/SoldiersScript.h"
#include "game/enemies/Tank_APC_Script.h"
#include "game/enemies/Tank_ML_Script.h"
#include "game/enemies/Tank_N1_Script.h"
#include "game/heli/BlockingFenceScript.h"
#include "game/heli/Helicopter_Script.h"
#include "game/heli/Rotor_Destruction_Script.h"
#include "game/heli/RotorsAnimation.h"
#include "game/heli/SmoothFollow.h"
#include "game/mission/GamePlayGUI.h"
#include "game/scene/ShowcasePanel.h"
#include "game/weapons/Helicopter_Weapon_Script.h"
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
    registry.add<ConvoyTank>();
    registry.add<EnemyHeliAI>();
    registry.add<Tank_APC_Script>();
    registry.add<Tank_ML_Script>();
    registry.add<Tank_N1_Script>();
    registry.add<SoldiersScript>();
    registry.add<SoldierWeapon>();
    registry.add<Rifle_GroundEnemy>();
    registry.add<DestroyObjects_Script>();
    registry.addStatics("ConvoyTank", &ConvoyTank::describeStatics);
    registry.addStatics("GamePlayGUI", [](platform::Fields& f) { f("gameState", GamePlayGUI::gameState); });
    registry.addStatics("Helicopter_Script", &Helicopter_Script::describeStatics);
    registry.addStatics("Helicopter_Weapon_Script", [](platform::Fields& f) {
        f("fireBullets", Helicopter_Weapon_Script::fireBullets);
        f("fireRockets", Helicopter_Weapon_Script::fireRockets);
    });
}

void prepareGameScene(platform::World& world, const std::string& scene, int buildIndex) {
    (void)world;
    (void)scene;
    // Missions are build indices 1 to 8. Started straight from the command line they have
    // had no main menu to create the game data and pick an aircraft.
    if (buildIndex >= 1 && buildIndex <= 8) AppLevelData::PrepareMission();
}

std::string defaultGameScene() { return "Mission1"; }
