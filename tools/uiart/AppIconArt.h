#pragma once
// The game's own icon: the menu entry's (every hicolor size is rasterised from this one
// drawing) and the window's.
#include <vector>

#include "uiart/Art.h"

namespace uiart {

/// "App/Icon": the attack helicopter in gold on the panel blue, in a gold-rimmed tile.
void appIconArt(std::vector<ArtPiece>& out, const IconLibrary& icons);

}  // namespace uiart
