#pragma once
// Marks a rifleman in a scene; it has no fields and no behaviour of its own.
#include "game/Prelude.h"

class Rifle_GroundEnemy : public GameScript {
    CORVANE_COMPONENT(Rifle_GroundEnemy)
};
