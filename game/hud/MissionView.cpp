#include "game/hud/MissionView.h"

#include "game/mission/GamePlayGUI.h"
#include "game/weapons/Helicopter_Weapon_Script.h"

bool MissionView::InPlay() {
    return GamePlayGUI::gameState == PLAY;
}

Camera* MissionView::ViewCamera(World& world) {
    if (Camera* c = world.findComponent<Camera>("main_Camera")) return c;
    return Camera::main(world);
}

Helicopter_Weapon_Script* MissionView::FlownWeapons(World& world) {
    // Every flyable aircraft has a helicopter in the scene and all but the selected one
    // switch themselves off, so the active one is the one that flies.
    for (Object* o : world.findAllWithTag("Player"))
        if (auto* w = o->getComponent<Helicopter_Weapon_Script>()) return w;
    return nullptr;
}
