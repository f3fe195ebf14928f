#pragma once
// The settings screen, opened from the main menu's gear and from a mission's paused
// dialog: tilt sensitivity, invert climb, calibrate tilt, the effects and music volumes,
// the mission aids that may be switched off (target brackets, the control hints, the
// convoy clock), and a page with the desktop's control scheme. A plain helper its
// owner draws instead of its own screen while it is open; its buttons take part in the
// owner's keyboard and gamepad focus.
//
// Every change acts at once (the tilt, the volumes) and is saved in the settings file;
// a dragged gauge is saved when the screen closes.
#include <functional>
#include <string>

#include "game/menus/MenuFocus.h"
#include "game/settings/ControlsPage.h"
#include "game/settings/DisplayPage.h"
#include "platform/app/PlayerSettings.h"
#include "platform/assets/Texture.h"
#include "platform/gui/GuiStyle.h"

namespace platform {
class World;
}

class SettingsScreen {
  public:
    enum class Page { Closed, Settings, Controls, Display };

    /// Played on every button press (the owner's click sound); may be empty.
    std::function<void()> onClick;
    /// After a calibration: the owner re-takes what it measured against the old neutral.
    std::function<void()> onCalibrated;

    void Open(platform::World& world);
    /// Saves what is not saved yet.
    void Close(platform::World& world);
    bool IsOpen() const { return page_ != Page::Closed; }
    Page CurrentPage() const { return page_; }
    /// The back key: ends listening for a key, goes from the controls or display page to
    /// the settings, from the settings out.
    void Back(platform::World& world);
    /// One GUI pass of the open screen. The owner's focus is begun already.
    void Draw(platform::World& world, MenuFocus& focus);

    const platform::PlayerSettings& Values() const { return values_; }
    const ControlsPage& Controls() const { return controlsPage_; }

    /// Steps of the minus and plus buttons.
    static constexpr float kSensitivityStep = 0.25f;
    static constexpr float kVolumeStep = 0.1f;

  private:
    void load(platform::World& world);
    void settingsPage(platform::World& world, MenuFocus& focus, const platform::Rect& panel);
    void controlsPage(platform::World& world, MenuFocus& focus, const platform::Rect& panel);
    void displayPage(platform::World& world, MenuFocus& focus, const platform::Rect& panel);
    /// A row's gauge with minus and plus; true when the value changed.
    bool gauge(platform::World& world, MenuFocus& focus, const std::string& id,
               const platform::Rect& at, float& value, float low, float high, float step,
               const std::string& shown);
    bool toggle(MenuFocus& focus, const std::string& id, const platform::Rect& at, bool& value);
    void label(const platform::Rect& r, const std::string& text, const platform::Color& colour);
    void changed(platform::World& world, bool saveNow);
    void calibrate(platform::World& world);

    Page page_ = Page::Closed;
    ControlsPage controlsPage_;
    DisplayPage displayPage_;
    platform::PlayerSettings values_;
    bool loaded_ = false, unsaved_ = false;
    platform::TextureHandle backdrop_, panel_, title_, controlsTitle_, barTrack_, barFill_,
        switchOn_, switchOff_;
    platform::GuiStyle minus_, plus_, calibrate_, controls_, back_, switchStyle_, bare_, text_,
        display_, displayWords_;
};
