#pragma once
// The rocket soldiers' rocket: its template has it hunt the player helicopter for 2 s and
// steer to the end.
#include "game/weapons/EnemyMissile.h"

class RocketPrefab_Script : public EnemyMissile {
    CORVANE_COMPONENT(RocketPrefab_Script)
};
