#pragma once
// Marks a rifleman in a scene; it has no fields and no behaviour of its own.
#include "platform/world/Script.h"

class Rifle_GroundEnemy : public platform::Script {
    CORVANE_COMPONENT(Rifle_GroundEnemy)
};
