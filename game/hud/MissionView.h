#pragma once
// What the in-mission aids share: whether the mission is in play (the aids keep out of the
// way of the paused, accomplished and failed dialogs, which are drawn before them), the
// camera the player looks through, and the weapon system of the helicopter that flies.
#include "game/Prelude.h"

class Helicopter_Weapon_Script;

class MissionView {
  public:
    /// The mission state is PLAY.
    static bool InPlay();
    /// The camera on "main_Camera", else the main camera; null without one.
    static Camera* ViewCamera(World& world);
    /// The weapon system on the active helicopter tagged "Player"; null without one.
    static Helicopter_Weapon_Script* FlownWeapons(World& world);
};
