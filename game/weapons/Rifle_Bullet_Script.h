#pragma once
// The soldiers' rifle round: on its first frame it turns towards the player helicopter,
// with a scatter that grows with its distance from the world origin, and is pushed once
// along its nose. It bursts into a small explosion at its first contact and is gone
// after 1 s in any case; the helicopter counts the hit by the round's name.
#include "platform/world/Script.h"

class Rifle_Bullet_Script : public platform::Script {
    CORVANE_COMPONENT(Rifle_Bullet_Script)

    platform::TemplateRef explosion_Prefab;
    platform::Vec3 Destination{0.f};
    bool Exploded = false;

    void describe(platform::Fields& f) override;
    void onStart() override;
    void onContactBegin(const platform::Collision& c) override;
    void DestroyObject();
};
