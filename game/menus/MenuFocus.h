#pragma once
// Keyboard and gamepad in the menus: the arrows (or the d-pad and the left stick) move a
// focus between the buttons a screen drew in its last paint pass, towards the nearest
// button in that direction, and Return (or A) presses the focused one exactly as a click
// would. The focus shows once a key has moved it, as the button's pressed look inside a
// gold frame; a touch or a click hides it again. A plain helper a menu script owns; it
// works through Gui and Input only.
#include <string>
#include <vector>

#include "platform/core/Rect.h"
#include "platform/gui/GuiStyle.h"

namespace platform {
class Input;
}

class MenuFocus {
  public:
    /// Where the focus goes when it first shows, or when the screen's buttons change.
    std::string defaultFocus;

    /// First thing in every GUI pass. The paint pass (once a frame) takes this frame's
    /// moves and presses; a pointer going down hides the focus.
    void beginPass(const platform::Input& input, float screenWidth);

    /// A button known to the focus as `id`. `screen` is its rect on the screen (for
    /// moving between buttons inside and outside groups), `r` the rect Gui draws it in.
    /// True when it was clicked, or pressed through the focus in this pass.
    bool button(const std::string& id, const platform::Rect& screen, const platform::Rect& r,
                const platform::GuiStyle& style);
    bool button(const std::string& id, const platform::Rect& r, const platform::GuiStyle& style) {
        return button(id, r, r, style);
    }
    /// Takes part in moving without being a Gui button (a drawn control of its own):
    /// true when the focus presses it in this pass.
    bool target(const std::string& id, const platform::Rect& screen);

    bool shown() const { return shown_; }
    bool isFocused(const std::string& id) const { return shown_ && focus_ == id; }
    const std::string& focused() const { return focus_; }
    /// Shows the focus on `id` (for a screen that opens with the keyboard in hand).
    void focusOn(const std::string& id);

  private:
    struct Entry {
        std::string id;
        platform::Rect rect;
    };
    void move(float dx, float dy);
    bool known(const std::string& id) const;
    void drawFrame(const platform::Rect& r) const;
    bool takePress(const std::string& id);

    std::vector<Entry> drawn_, drawing_;  // the last paint pass's buttons, this one's
    std::string focus_, pending_;
    bool shown_ = false;
    bool painting_ = false;
    float frame_ = 2.f;  // frame thickness in pixels
};
