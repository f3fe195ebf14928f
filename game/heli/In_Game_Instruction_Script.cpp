#include "game/heli/In_Game_Instruction_Script.h"

#include "platform/gui/Gui.h"

using namespace platform;

void In_Game_Instruction_Script::onGui() {
    Gui::label({130, 5, 500, 100}, kCredit);
    Gui::label({130, 80, 500, 100}, kInstructions);
}
