#pragma once
// A structure the player can ruin: the first hit by any of the player's weapons burns it,
// sinks and tilts a water or wooden tower, retags a target "Finish" (it leaves the target
// list) and removes this script, so the ruin stays and later hits do nothing. A gun bullet
// also leaves an explosion where it struck.
#include "game/Prelude.h"
#include "game/enemies/EnemyHits.h"

class DestroyObjects_Script : public GameScript {
    CORVANE_COMPONENT(DestroyObjects_Script)
  public:
    Ref<MeshRenderer> mainRenderer;
    TemplateRef explosion_Prefab;
    PlayerWeaponRef HelicopterWeaponScript;
    bool isRotated = false;

    CORVANE_FIELDS(mainRenderer, explosion_Prefab, HelicopterWeaponScript, isRotated)
    void onStart() override;
    void onContactBegin(const Collision& c) override;

    void SetTag();
    void ChangeMatColor();
    /// Removes the whole structure; no rule calls it, a scene may.
    void DestroyObject();

  private:
    /// Sinks by `drop` and turns by `turn` degrees, both about the structure's own axes.
    void Collapse(const Vec3& drop, const Vec3& turn);
};
