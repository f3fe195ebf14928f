#pragma once
// Spins the rotors of a model that needs no flight model. The turn is per frame, not per
// second: the rotors turn faster at higher frame rates and keep turning while paused.
#include "game/Prelude.h"

class RotorsAnimation : public GameScript {
    CORVANE_COMPONENT(RotorsAnimation)

    Ref<Object> MainRotor;
    Ref<Object> TailRotor;
    float RotorsSpeed = 30.f;

    CORVANE_FIELDS(MainRotor, TailRotor, RotorsSpeed)

    void onUpdate() override;
};
