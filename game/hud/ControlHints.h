#pragma once
// The first mission's control hints: for the first seconds of play a small panel over each
// flight and trigger button says what holding it does and which key and pad control press
// it, and one in the middle of the lower edge says how the tilt flies. The keys and pad controls
// come from the bindings the app runs with and the tilt keys from the virtual pad, so the hints
// never name a key that does something else. They name the controls of the input in use:
// none on a touch screen (the panels point at the zones to hold), the keys after a key, the
// pad's after a pad button, both before anything was used. The setting "controlHints"
// switches them off.
//
// They fade out at the end, and keep out of the way of the paused, won and lost dialogs.
#include <functional>
#include <string>
#include <vector>

#include "game/Prelude.h"
#include "platform/input/PadBindings.h"

class ControlHints : public GameScript {
    CORVANE_COMPONENT(ControlHints)

    /// Seconds of play the hints stay, the last `fadeSeconds` of them fading.
    float showSeconds = 10.f;
    float fadeSeconds = 1.5f;
    /// Text size: the smaller screen side divided by this.
    int fontDivisor = 44;
    /// What the last pass drew, one "caption: control / control" line per hint.
    std::vector<std::string> shown;
    CORVANE_FIELDS(showSeconds, fadeSeconds, fontDivisor, shown)

    struct Hint {
        std::string zone;               ///< the touch zone it points at; "" for the tilt
        std::string caption;            ///< what the control does
        std::vector<std::string> keys;  ///< the keys that do it, a line each
        std::vector<std::string> pad;   ///< the pad controls that do it, a line each
        /// The lines to show for the input in use.
        std::vector<std::string> controls(platform::InputKind kind) const;
    };
    /// How a key is labelled (the host's keyboard layout's name for it).
    using KeyLabel = std::function<std::string(platform::Key)>;
    /// The hints for these bindings: one per zone the game names here that has keys or pad
    /// controls, then the tilt. Keys by `label`; our own key names without one.
    static std::vector<Hint> HintsFor(const platform::PadBindings& bindings,
                                      const KeyLabel& label = {});
    /// "right trigger", "pad A", ...
    static std::string PadButtonName(platform::PadButton b);

    void onStart() override;
    void onGui() override;

  private:
    bool wanted() const;
    void refresh();
    /// Moves the panels (in the hints' order, left to right) sideways until none overlaps
    /// the next, keeping them on a screen W wide.
    static void spread(std::vector<Rect>& panels, float W);
    std::vector<Hint> hints_;
    GuiStyle panel_, caption_, keys_;
    platform::TextureHandle pointer_;
};
