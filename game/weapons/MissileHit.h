#pragma once
// An unguided test projectile: its own rigid body is pushed along its nose (and a touch
// down) every frame, and nothing happens when it touches anything. No weapon fires it; a
// scene places it to try out a body in flight. It remembers the object named
// "mrap_cougar4x4_veh" as its target, which nothing reads.
#include "game/Prelude.h"

class MissileHit : public GameScript {
    CORVANE_COMPONENT(MissileHit)

    /// Newtons in the body's own frame, added every frame (not every physics step).
    static constexpr Vec3 kPush{0.f, -0.1f, 1000.f};

    TemplateRef explosion_Prefab;  ///< read by no rule
    Ref<Object> target;

    CORVANE_FIELDS(explosion_Prefab, target)

    void onStart() override;
    void onUpdate() override;
};
