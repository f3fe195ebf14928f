#pragma once
// An aircraft display object that shows only while its aircraft is the selected one.
#include "game/Prelude.h"

class F16_Store_Script : public GameScript {
    CORVANE_COMPONENT(F16_Store_Script)

    void onCreate() override;
};
