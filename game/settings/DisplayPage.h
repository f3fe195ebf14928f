#pragma once
// The settings screen's display page: fullscreen, vsync, a frame-rate cap (30, 60 or no
// limit), the render scale (the 3D view drawn at 50 to 100 % of the screen's pixels and
// stretched over it, the interface sharp at any scale) and anti-aliasing where the
// graphics driver has it, and the language (the system's, or one the player picks). Every
// change acts at once; the owner saves the display settings, the page the language.
#include <functional>
#include <string>

#include "game/menus/MenuFocus.h"
#include "platform/app/PlayerSettings.h"
#include "platform/assets/Texture.h"
#include "platform/core/Rect.h"
#include "platform/gui/GuiStyle.h"

namespace platform {
class World;
}

class DisplayPage {
  public:
    /// Played on every button press; may be empty.
    std::function<void()> onClick;
    /// After a change of `values`: the owner applies and saves them.
    std::function<void()> onChanged;

    /// The frame-rate choices, left to right (0: no limit).
    static constexpr int kFrameCaps[] = {30, 60, 0};
    static constexpr float kScaleStep = 0.1f;

    /// One GUI pass inside the settings panel `panel` (its pieces written in units of `U`,
    /// the width the panel is laid out for), on the owner's values.
    void Draw(platform::World& world, MenuFocus& focus, const platform::Rect& panel, float U,
              platform::PlayerSettings& values);

  private:
    using RowLabel = std::function<void(const std::string& word, const std::string& note)>;
    void load(platform::World& world);
    /// The language row: minus and plus step through the string tables, the system's
    /// choice first ("" in the setting); the setting is saved and the texts change at once.
    void languageRow(platform::World& world, MenuFocus& focus, float middle, float y, float U,
                     platform::PlayerSettings& values, const RowLabel& rowLabel);
    bool loaded_ = false;
    platform::TextureHandle switchOn_, switchOff_;
    platform::GuiStyle switch_, minus_, plus_, choice_, chosen_, words_, chosenWords_, text_;
};
