#pragma once
// The settings screen's look, shared by its pages: the colours of the art, buttons from
// the interface's pictures, and the plain buttons of words the pages draw themselves.
#include <string>

#include "platform/gui/GuiStyle.h"

namespace platform {
class Resources;
}

class SettingsLook {
  public:
    static const platform::Color kGold, kWhite, kSteel, kInk;

    /// The pictures "<stem>_off" (at rest) and "<stem>_on" (hovered, pressed).
    static void Pictures(platform::Resources& res, platform::GuiStyle& style,
                         const std::string& stem);
    /// A plain button: a dark fill, lighter under the pointer and when pressed.
    static platform::GuiStyle Plain();
    /// A chosen one (the frame rate in use, the slot listening for a key): gold.
    static platform::GuiStyle Lit();
    /// The words on a button, centred, in the bold face.
    static platform::GuiStyle Words(const platform::Color& colour);
};
