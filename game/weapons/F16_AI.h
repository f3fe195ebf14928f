#pragma once
// A scenery jet: flies once across the scene to "F16Pos1" and vanishes there. No rule
// spawns it; a scene places it.
#include "game/Prelude.h"

class F16_AI : public GameScript {
    CORVANE_COMPONENT(F16_AI)

    Ref<Object> StartingPos;
    Ref<Object> EndPos;
    Vec3 TargetPos{0.f};
    Vec3 Destination{0.f};

    CORVANE_FIELDS(StartingPos, EndPos, TargetPos, Destination)

    void onStart() override;
    void onUpdate() override;

    void PlaySound();
    void DestroyGameObject();
};
