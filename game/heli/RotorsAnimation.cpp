#include "game/heli/RotorsAnimation.h"

using namespace platform;

void RotorsAnimation::describe(Fields& f) {
    f("MainRotor", MainRotor);
    f("TailRotor", TailRotor);
    f("RotorsSpeed", RotorsSpeed);
}

void RotorsAnimation::onUpdate() {
    if (MainRotor) MainRotor->transform().rotate({0.f, RotorsSpeed, 0.f});
    if (TailRotor) TailRotor->transform().rotate({RotorsSpeed, 0.f, 0.f});
}
