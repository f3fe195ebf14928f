#pragma once
// The launcher tanks' missile: its template has it hunt the player helicopter for 10 s and
// stop steering only within 1 m of its aim point, so a helicopter that sidesteps at the
// last moment is missed; its burst shakes the chase camera by 0.06.
#include "game/weapons/EnemyMissile.h"

class MissilePrefab_Script : public EnemyMissile {
    CORVANE_COMPONENT(MissilePrefab_Script)
};
