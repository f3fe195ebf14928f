#pragma once
// The art of the settings screen and of the buttons that open it (the main menu's gear,
// the paused dialog's settings button).
#include <vector>

#include "uiart/Art.h"

namespace uiart {

void settingsArt(std::vector<ArtPiece>& out, const IconLibrary& icons);

}  // namespace uiart
