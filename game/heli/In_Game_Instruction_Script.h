#pragma once
// The keyboard help over the sandbox: a credit line and the four lines of key instructions.
#include "game/Prelude.h"

class In_Game_Instruction_Script : public GameScript {
    CORVANE_COMPONENT(In_Game_Instruction_Script)

  public:
    void onGui() override;
};
