#pragma once
// The player's unguided rocket: thrown once on a ballistic arc to the aim point (0.4 s
// within 300 m, else 1 s); at its first contact an explosion and a large area blast. It
// keeps the rotation it was launched with and is gone after 5 s in any case.
#include "game/Prelude.h"

class RocketProjectile : public GameScript {
    CORVANE_COMPONENT(RocketProjectile)

    TemplateRef explosion_Prefab;
    float TimeToTarget = 1.f;
    Vec3 targetPos{0.f};
    bool exploded = false;

    CORVANE_FIELDS(explosion_Prefab, TimeToTarget, targetPos, exploded)

    void onStart() override;
    void onContactBegin(const Collision& c) override;

    Vec3 calculateBestThrowSpeed(const Vec3& origin, const Vec3& target, float timeToTarget) const;
    void DestroyObject();
};
