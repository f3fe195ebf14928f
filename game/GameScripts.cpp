#include "game/GameScripts.h"

#include "game/custom/CustomMissions.h"
#include "game/data/AppLevelData.h"
#include "game/demo/ShowcasePanel.h"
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
#include "game/heli/Dashboard_Gauges_Script.h"
#include "game/heli/HelicopterControlScript.h"
#include "game/heli/Helicopter_Script.h"
#include "game/heli/In_Game_Instruction_Script.h"
#include "game/heli/Rotor_Destruction_Script.h"
#include "game/heli/RotorsAnimation.h"
#include "game/heli/SmoothFollow.h"
#include "game/hud/AirStrikeNotice.h"
#include "game/hud/ControlHints.h"
#include "game/hud/ConvoyClock.h"
#include "game/hud/HitFeedback.h"
#include "game/hud/MissileWarning.h"
#include "game/hud/NoLockNotice.h"
#include "game/hud/TargetArrows.h"
#include "game/hud/TargetBrackets.h"
#include "game/hud/ViewJolt.h"
#include "game/menus/LoadingScreen.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SelectionMenuScript.h"
#include "game/menus/SocialNetworks.h"
#include "game/mission/GamePlayGUI.h"
#include "game/mission/MissionBriefing.h"
#include "game/mission/MissionObjective.h"
#include "game/scene/AddBuoyancy.h"
#include "game/scene/FPS.h"
#include "game/scene/Light_Pulse_Script.h"
#include "game/scene/SandboxKey.h"
#include "game/scene/ScrollUV.h"
#include "game/scene/TerrainLOD.h"
#include "game/scene/ToggleWireframe.h"
#include "game/scene/Wireframe.h"
#include "game/settings/ControlBindings.h"
#include "game/text/Strings.h"
#include "game/weapons/Allied_Fighters_AI.h"
#include "game/weapons/Bomb_Script.h"
#include "game/weapons/BulletProjectile.h"
#include "game/weapons/F16_AI.h"
#include "game/weapons/F16_Store_Script.h"
#include "game/weapons/GuidedMissile_Script.h"
#include "game/weapons/Helicopter_Weapon_Script.h"
#include "game/weapons/HomingMissile.h"
#include "game/weapons/HomingMissile_Script.h"
#include "game/weapons/MissileHit.h"
#include "game/weapons/MissilePrefab_Script.h"
#include "game/weapons/Rifle_Bullet_Script.h"
#include "game/weapons/RocketPrefab_Script.h"
#include "game/weapons/RocketProjectile.h"
#include "platform/app/App.h"
#include "platform/app/SceneManager.h"
#include "platform/gui/GuiNotice.h"
#include "platform/prefs/Settings.h"
#include "platform/world/ComponentRegistry.h"
#include "platform/world/World.h"

void installGame(platform::App& app) {
    registerGameScripts(app.registry());
    app.scenes().setBuildList(gameBuildList());
    app.padBindings() = gamePadBindings();
    app.bindingsFromSettings = [](platform::Settings& s) { return gamePadBindings(s); };
    app.onSceneBuilt = prepareGameScene;
    // The players' own missions are built before the first scene, so that any scene may
    // start one and the level selection lists them.
    app.onStarting = CustomMissions::Install;
    // A recipe the player hands in (the page's file picker or a drop) is listed at once.
    app.onFileReceived = [](platform::App& a, const std::string& name, const std::string& bytes) {
        const std::string said = CustomMissions::Receive(a, name, bytes);
        if (auto* note = a.world().service<platform::GuiNotice>())
            note->show(said, a.world().time().unscaledTime, 5.f);
    };
    app.defaultScene = defaultGameScene();
    app.windowIcon = "App/Icon";
    app.textOf = [](const std::string& id) { return Strings::Text(id); };
}

// A scene's build index is its position here, so Mission3 is 3 and MainMenu is 9. prepareGameScene
// treats 1 to 8 as missions and AppLevelData::RecordMissionWon unlocks an aircraft at index 3, so
// an entry inserted ahead of the missions would shift both rules.
std::vector<std::string> gameBuildList() {
    return {"Loading",  "Mission1", "Mission2", "Mission3", "Mission4",      "Mission5",
            "Mission6", "Mission7", "Mission8", "MainMenu", "SelectionMenu", "Sandbox"};
}

platform::PadBindings gamePadBindings() {
    using platform::Key;
    using platform::PadButton;
    using platform::PadTrigger;
    platform::PadBindings b;
    // Flying and the two trigger weapons are held; the rest are buttons that act on release,
    // so a key or pad button taps them. The missile's key (F) presses no finger: the weapon
    // reads it every frame it is held, and a finger in the missile zone as well would click
    // the button on release and fire a second missile.
    b.actions = {
        {"forward", {Key::W}, {PadButton::A}, PadTrigger::None, false},
        {"backward", {Key::S}, {PadButton::B}, PadTrigger::None, false},
        {"gun", {Key::V}, {}, PadTrigger::Right, false},
        {"rockets", {Key::B}, {}, PadTrigger::Left, false},
        {"missile", {Key::F}, {PadButton::X}, PadTrigger::None, true, false},
        {"airstrike", {Key::G}, {PadButton::Y}, PadTrigger::None, true},
        {"pause", {Key::P}, {PadButton::Start}, PadTrigger::None, true},
    };
    // The chase camera's nudge.
    b.axes = {{"Vertical", Key::PageUp, Key::PageDown}};
    return b;
}

platform::PadBindings gamePadBindings(platform::Settings& settings) {
    platform::PadBindings b = gamePadBindings();
    if (ControlBindings::Read(settings, b)) settings.save();
    return b;
}

// One line per class: add<T>() takes its component type and its process-wide values.
void registerGameScripts(platform::ComponentRegistry& registry) {
    registry.add<AppLevelData>();
    registry.add<Helicopter_Script>();
    registry.add<SmoothFollow>();
    registry.add<RotorsAnimation>();
    registry.add<Rotor_Destruction_Script>();
    registry.add<BlockingFenceScript>();
    registry.add<ShowcasePanel>();
    registry.add<Helicopter_Weapon_Script>();
    registry.add<HelicopterControlScript>();
    registry.add<Dashboard_Gauges_Script>();
    registry.add<In_Game_Instruction_Script>();
    registry.add<ToggleWireframe>();
    registry.add<Wireframe>();
    registry.add<Light_Pulse_Script>();
    registry.add<ScrollUV>();
    registry.add<FPS>();
    registry.add<TerrainLOD>();
    registry.add<AddBuoyancy>();
    registry.add<SandboxKey>();
    registry.add<HomingMissile_Script>();
    registry.add<MissilePrefab_Script>();
    registry.add<GuidedMissile_Script>();
    registry.add<RocketPrefab_Script>();
    registry.add<HomingMissile>();
    registry.add<MissileHit>();
    registry.add<BulletProjectile>();
    registry.add<RocketProjectile>();
    registry.add<Rifle_Bullet_Script>();
    registry.add<Allied_Fighters_AI>();
    registry.add<Bomb_Script>();
    registry.add<F16_AI>();
    registry.add<F16_Store_Script>();
    registry.add<ConvoyTank>();
    registry.add<EnemyHeliAI>();
    registry.add<Tank_APC_Script>();
    registry.add<Tank_ML_Script>();
    registry.add<Tank_N1_Script>();
    registry.add<SoldiersScript>();
    registry.add<SoldierWeapon>();
    registry.add<Rifle_GroundEnemy>();
    registry.add<DestroyObjects_Script>();
    registry.add<GamePlayGUI>();
    registry.add<MissionObjective>();
    registry.add<MissionBriefing>();
    registry.add<TargetArrows>();
    registry.add<TargetBrackets>();
    registry.add<ConvoyClock>();
    registry.add<AirStrikeNotice>();
    registry.add<NoLockNotice>();
    registry.add<MissileWarning>();
    registry.add<HitFeedback>();
    registry.add<ViewJolt>();
    registry.add<ControlHints>();
    registry.add<LoadingScreen>();
    registry.add<MainMenu>();
    registry.add<SelectionMenuScript>();
    registry.add<SocialNetworks>();
}

void prepareGameScene(platform::World& world, const std::string& scene, int buildIndex) {
    (void)scene;
    // The language is chosen before any script draws a word (the setting may have changed
    // in the last scene).
    Strings::Choose(world);
    SocialNetworks::Install(world.service<platform::SceneManager>());
    // A mission is a scene with a mission GUI: the campaign's (build indices 1 to 8) and any
    // other, such as a player's own. Started straight from the command line it has had no
    // main menu to create the game data and pick an aircraft; from the store a locked
    // aircraft may still be selected.
    const bool mission = (buildIndex >= 1 && buildIndex <= 8) || world.findComponent<GamePlayGUI>();
    if (mission) AppLevelData::PrepareMission(world.service<platform::Prefs>());
}

std::string defaultGameScene() {
    return "Loading";
}
