#pragma once
// A structure the player can ruin: the first hit by any of the player's weapons burns it,
// sinks and tilts a water or wooden tower, retags a target "Finish" (it leaves the target
// list) and removes this script, so the ruin stays and later hits do nothing. A gun bullet
// also leaves an explosion where it struck.
#include "game/enemies/EnemyHits.h"
#include "platform/world/Script.h"

namespace platform {
class MeshRenderer;
}

class DestroyObjects_Script : public platform::Script {
    CORVANE_COMPONENT(DestroyObjects_Script)
public:
    platform::Ref<platform::MeshRenderer> mainRenderer;
    platform::TemplateRef explosion_Prefab;
    PlayerWeaponRef HelicopterWeaponScript;
    bool isRotated = false;

    void describe(platform::Fields& f) override;
    void onStart() override;
    void onContactBegin(const platform::Collision& c) override;

    void SetTag();
    void ChangeMatColor();
    /// Removes the whole structure; no rule calls it, a scene may.
    void DestroyObject();

private:
    /// Sinks by `drop` and turns by `turn` degrees, both about the structure's own axes.
    void Collapse(const platform::Vec3& drop, const platform::Vec3& turn);
};
