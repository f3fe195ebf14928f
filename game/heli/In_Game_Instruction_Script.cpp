/*
 * Looks up both texts again on every GUI pass and draws them at fixed positions, 75 units apart.
 */
#include "game/heli/In_Game_Instruction_Script.h"

#include "game/text/Strings.h"

void In_Game_Instruction_Script::onGui() {
    Gui::label({130, 5, 500, 100}, Strings::Text("sandbox.credit"));
    Gui::label({130, 80, 500, 100}, Strings::Text("sandbox.keys"));
}
