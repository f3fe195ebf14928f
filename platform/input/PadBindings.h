#pragma once
// Which keys and gamepad controls press which of the game's touch zones. The engine knows
// no zone and no key of its own: the game hands its bindings to the app when it installs
// itself, and every host's keyboard and gamepad (and an input script's keys) follow them.
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace platform {

enum class PadButton { A, B, X, Y, Start, Back, Count };
enum class PadTrigger { None, Left, Right };

/// One on-screen control pressed by keys and pad controls: a held key or button holds a
/// virtual finger at the centre of `zone`; with `tap`, a press is a finger down and up in
/// one frame instead (a button that acts on release).
struct PadAction {
    std::string zone;
    std::vector<Key> keys;
    std::vector<PadButton> buttons;
    PadTrigger trigger = PadTrigger::None;  ///< pressed past half way
    bool tap = false;
};

/// An input axis driven by two keys: +1 while `positive` is held, -1 for `negative`.
struct PadAxis {
    std::string name;
    Key positive;
    Key negative;
};

struct PadBindings {
    std::vector<PadAction> actions;  ///< virtual finger ids follow this order
    std::vector<PadAxis> axes;
};

}  // namespace platform
