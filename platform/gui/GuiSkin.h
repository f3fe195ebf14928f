#pragma once
// The styles controls use when a script passes none. Made of solid fills, so the GUI
// needs no image to be usable; scripts may change the skin of their world's GUI.
#include "platform/gui/GuiStyle.h"

namespace platform {

struct GuiSkin {
    GuiStyle label, button, box;
    GuiStyle horizontalSlider, horizontalSliderThumb;
    GuiStyle verticalSlider, verticalSliderThumb;

    static GuiSkin makeDefault();
};

}  // namespace platform
