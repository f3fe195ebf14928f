#pragma once
// A bomb of the air strike: falls under its body's gravity and bursts at its first contact
// (one explosion, a blast at every contact point); a direct hit is counted by the enemy.
#include "game/Prelude.h"

class Bomb_Script : public GameScript {
    CORVANE_COMPONENT(Bomb_Script)

    TemplateRef explosion_prefab;
    bool exploded = false;

    CORVANE_FIELDS(explosion_prefab, exploded)

    void onContactBegin(const Collision& c) override;
    void DestroyObject();
};
