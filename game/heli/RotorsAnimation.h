#pragma once
// Spins the rotors of a model that needs no flight model. The turn is per frame, not per
// second: the rotors keep turning while the game is paused.
#include "platform/world/Script.h"

class RotorsAnimation : public platform::Script {
    CORVANE_COMPONENT(RotorsAnimation)

    platform::Ref<platform::Object> MainRotor;
    platform::Ref<platform::Object> TailRotor;
    float RotorsSpeed = 30.f;

    void describe(platform::Fields& f) override {
        f("MainRotor", MainRotor);
        f("TailRotor", TailRotor);
        f("RotorsSpeed", RotorsSpeed);
    }
    void onUpdate() override {
        if (MainRotor) MainRotor->transform().rotate({0.f, RotorsSpeed, 0.f});
        if (TailRotor) TailRotor->transform().rotate({RotorsSpeed, 0.f, 0.f});
    }
};
