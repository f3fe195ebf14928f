#pragma once
// Spins the rotors of a model that needs no flight model. The turn is per frame, not per
// second: the rotors turn faster at higher frame rates and keep turning while paused.
#include "platform/world/Script.h"

class RotorsAnimation : public platform::Script {
    CORVANE_COMPONENT(RotorsAnimation)

    platform::Ref<platform::Object> MainRotor;
    platform::Ref<platform::Object> TailRotor;
    float RotorsSpeed = 30.f;

    void describe(platform::Fields& f) override;
    void onUpdate() override;
};
