#pragma once
// The tube tanks' guided missile: its template has it hunt the player helicopter for 2 s
// and stop steering within 10 m of its aim point.
#include "game/weapons/EnemyMissile.h"

class GuidedMissile_Script : public EnemyMissile {
    CORVANE_COMPONENT(GuidedMissile_Script)
};
