#pragma once
// The soldiers' rifle round: on its first frame it turns towards the player helicopter,
// with a scatter that grows with its distance from the world origin, and is pushed once
// along its nose. It bursts into a small explosion at its first contact and is gone
// after 1 s in any case; the helicopter counts the hit by the round's name.
#include "game/Prelude.h"

class Rifle_Bullet_Script : public GameScript {
    CORVANE_COMPONENT(Rifle_Bullet_Script)

    TemplateRef explosion_Prefab;
    Vec3 Destination{0.f};
    bool Exploded = false;

    CORVANE_FIELDS(explosion_Prefab, Destination, Exploded)

    void onStart() override;
    void onContactBegin(const Collision& c) override;
    void DestroyObject();
};
