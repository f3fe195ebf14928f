#pragma once
// The player's unguided rocket: thrown once on a ballistic arc to the aim point (0.4 s
// within 300 m, else 1 s); at its first contact an explosion and a large area blast. It
// keeps the rotation it was launched with and is gone after 5 s in any case.
#include "platform/world/Script.h"

class RocketProjectile : public platform::Script {
    CORVANE_COMPONENT(RocketProjectile)

    platform::TemplateRef explosion_Prefab;
    float TimeToTarget = 1.f;
    platform::Vec3 targetPos{0.f};
    bool exploded = false;

    void describe(platform::Fields& f) override;
    void onStart() override;
    void onContactBegin(const platform::Collision& c) override;

    platform::Vec3 calculateBestThrowSpeed(const platform::Vec3& origin, const platform::Vec3& target,
                                           float timeToTarget) const;
    void DestroyObject();
};
