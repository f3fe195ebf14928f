#pragma once
// The compositions every screen shares: button faces (raised when off, sunk and lit when on),
// panels, banners and tiles.
#include <string>

#include "uiart/Draw.h"

namespace uiart {

struct ButtonLook {
    bool pressed = false;
    bool overWorld = false;  ///< drawn over the 3D view: a little translucent
    std::string accent;      ///< colour of the icon when not pressed ("" = gold)
};

/// A raised or pressed face filling the whole canvas; returns the rectangle left for the
/// content (x, y, w, h), already moved down when pressed.
struct Area {
    double x, y, w, h;
};
Area buttonFace(Svg& svg, const ButtonLook& look);
/// Colour of icons and words on a face.
std::string iconColour(const ButtonLook& look);
std::string wordColour(const ButtonLook& look);

/// A button with an icon above a word ("" for none) or, when `sideBySide`, an icon left of it.
void iconButton(Svg& svg, const IconLibrary& icons, const ButtonLook& look,
                const std::string& iconName, const std::string& word, bool sideBySide = false);

/// A framed panel over the whole canvas (dialog boxes, store panel).
void panel(Svg& svg, double opacity);
/// A square tile with an icon (store weapon icons).
void tile(Svg& svg, const IconLibrary& icons, const std::string& iconName);

}  // namespace uiart
