/*
 * Turns each rotor that is set, about its own axis.
 */
#include "game/heli/RotorsAnimation.h"

void RotorsAnimation::onUpdate() {
    if (MainRotor) MainRotor->transform().rotate({0.f, RotorsSpeed, 0.f});
    if (TailRotor) TailRotor->transform().rotate({RotorsSpeed, 0.f, 0.f});
}
