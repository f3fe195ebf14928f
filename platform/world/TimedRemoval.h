#pragma once
// Removes its object a number of seconds of game time after it was created: effects
// (explosions, smoke puffs) that clean up after themselves.
#include "platform/world/Component.h"

namespace platform {

class TimedRemoval : public Component {
    CORVANE_COMPONENT(TimedRemoval)

    float seconds = 3.f;

    void describe(Fields& f) override { f("seconds", seconds); }
    void onCreate() override;
};

}  // namespace platform
