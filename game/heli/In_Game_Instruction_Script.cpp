/*
 * Draws the credit and, 75 units lower, the key instructions.
 */
#include "game/heli/In_Game_Instruction_Script.h"

void In_Game_Instruction_Script::onGui() {
    Gui::label({130, 5, 500, 100}, kCredit);
    Gui::label({130, 80, 500, 100}, kInstructions);
}
