#pragma once
// The settings screen's display page: fullscreen, vsync, a frame-rate cap (30, 60 or no
// limit), the render scale (the 3D view drawn at 50 to 100 % of the screen's pixels and
// stretched over it, the interface sharp at any scale) and anti-aliasing where the
// graphics driver has it. Every change acts at once; the owner saves it.
#include <functional>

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
    void load(platform::World& world);
    bool loaded_ = false;
    platform::TextureHandle switchOn_, switchOff_;
    platform::GuiStyle switch_, minus_, plus_, choice_, chosen_, words_, chosenWords_, text_;
};
