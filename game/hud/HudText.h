#pragma once
// A line of the in-mission aids over the 3D view: the text in its style over a dark shadow
// a hair down and to the right, as the objective line has it, so that it reads over sand
// and sky alike.
#include <string>

#include "game/Prelude.h"

class HudText {
  public:
    static void Shadowed(const Rect& r, const std::string& text, const GuiStyle& style);
};
