#pragma once
// Makes the light on its object pulse: intensity sin(5 t) * 5 over game time, so a beacon
// stands still while the game is paused. The dark half of each period lights nothing.
#include "game/Prelude.h"

class Light_Pulse_Script : public GameScript {
    CORVANE_COMPONENT(Light_Pulse_Script)

  public:
    void onUpdate() override;
};
