#pragma once
// The keyboard help over the sandbox: a credit line and the four lines of key instructions.
#include "game/Prelude.h"

class In_Game_Instruction_Script : public GameScript {
    CORVANE_COMPONENT(In_Game_Instruction_Script)

public:
    static constexpr const char* kCredit = "Corvane Vektorun free flight - by the Corvane Vektorun team";
    static constexpr const char* kInstructions =
        "Use the W and S keys to adjust the throttle,\nA and D keys to move the helicopter sideways,\n"
        "UP and DOWN to move the helicopter forward and backward,\nand LEFT and RIGHT to turn the helicopter "
        "left and right.";

    void onGui() override;
};
