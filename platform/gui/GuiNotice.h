#pragma once
// A short note over everything else, low in the middle of the screen, that goes away by
// itself ("Link copied to the clipboard"). One note at a time: a new one replaces the
// last. The GUI system owns it and draws it at the end of each paint pass; scripts and
// the platform reach it as the world's service GuiNotice.
#include <string>

#include "platform/core/Math.h"

namespace platform {

class GuiContext;

class GuiNotice {
  public:
    static constexpr float kDefaultSeconds = 2.5f;

    /// Shows `text` for `seconds` of real time from `now` (seconds since the app started).
    void show(const std::string& text, float now, float seconds = kDefaultSeconds);
    /// The note shown at `now`; "" when there is none.
    std::string text(float now) const { return now < until_ ? text_ : std::string(); }
    /// The note last shown, expired or not.
    const std::string& last() const { return text_; }

    /// Draws the note, when one is shown, into the running paint pass.
    void paint(GuiContext& gui, Vec2 screen, float now) const;

  private:
    std::string text_;
    float until_ = -1.f;
};

}  // namespace platform
