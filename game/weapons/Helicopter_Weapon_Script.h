#pragma once
// The helicopter's weapon system. For now only its two trigger flags exist: the touch
// trackers raise them; the firing that reads them arrives with the weapons.
#include "game/Prelude.h"

class Helicopter_Weapon_Script {
public:
    inline static bool fireBullets = false;
    inline static bool fireRockets = false;
    CORVANE_STATICS(Helicopter_Weapon_Script, fireBullets, fireRockets)
};
