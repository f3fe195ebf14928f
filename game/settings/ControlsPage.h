#pragma once
// The settings screen's controls page: every action of the controls table with its one or
// two keys and its gamepad control, each a button. Press one, then the key (or the pad
// control) it should be; Esc cancels. A key another action holds is swapped with it, and
// a note says so. "Reset to defaults" brings back the game's own bindings. Every change
// acts at once and is saved in the settings file.
#include <functional>
#include <string>
#include <vector>

#include "game/menus/MenuFocus.h"
#include "platform/core/Rect.h"
#include "platform/gui/GuiStyle.h"
#include "platform/input/PadBindings.h"

namespace platform {
class World;
}

class ControlsPage {
  public:
    /// Played on every button press; may be empty.
    std::function<void()> onClick;

    /// The slot being listened to: a key (slot 0 or 1) or the pad control (slot kPadSlot).
    static constexpr int kPadSlot = 2;
    bool Listening() const { return !listenId_.empty(); }
    const std::string& ListeningTo() const { return listenId_; }
    int ListeningSlot() const { return listenSlot_; }

    /// Starts listening for the key or pad control of `id` (what pressing its button does).
    void Listen(platform::World& world, const std::string& id, int slot);
    /// The back key while listening: takes a key of back or the pad's B as the new binding
    /// where it fits, else cancels. False when nothing was listened to (nor taken or
    /// cancelled in this frame). Escape cancels too, and the phone's back key, but for
    /// the keys of back itself, which take Escape: pressing their slot again cancels them.
    bool Back(platform::World& world);
    void ResetToDefaults(platform::World& world);
    void Close() { listenId_.clear(); }

    /// The page's tabs: flying; the weapons, pause, back and press; the camera and the menus.
    static constexpr int kTabs = 3;
    static const std::vector<std::string>& TabActions(int tab);
    int Tab() const { return tab_; }

    /// One GUI pass inside the settings panel `panel`, its pieces written in units of `U`
    /// (the width the panel is laid out for).
    void Draw(platform::World& world, MenuFocus& focus, const platform::Rect& panel, float U);

  private:
    /// Takes this frame's key or pad control for the slot listened to; true when it did.
    bool take(platform::World& world, bool escapeCancels);
    void apply(platform::World& world, const platform::PadBindings& b, const std::string& note);
    void cancel(platform::World& world);
    void styles();

    std::string listenId_;
    int listenSlot_ = 0;
    int tab_ = 0;
    long listenFrame_ = -1;  // keys of the frame that started listening are not taken
    long tookFrame_ = -1;    // the frame a key was taken in: its press starts nothing
    bool styled_ = false;
    platform::GuiStyle slot_, listening_, slotText_, listeningText_, text_;
};
