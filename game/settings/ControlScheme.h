#pragma once
// The desktop's control scheme as it stands: the keys and gamepad controls of the game's
// live bindings (which keys press which touch zone), the virtual tilt's arrows and stick,
// and the few keys the game reads itself. The settings screen shows it; hints may use it.
#include <string>
#include <vector>

#include "platform/input/PadBindings.h"

struct ControlRow {
    std::string action;    ///< "Fly forward"
    std::string keyboard;  ///< "W"; "" when no key does it
    std::string gamepad;   ///< "A"; "" when no pad control does it
};

class ControlScheme {
public:
    /// Rows in the order a player learns them: flying, the weapons, then pause and the rest.
    /// Without bindings (a world built by hand) only the fixed rows are listed.
    static std::vector<ControlRow> Rows(const platform::PadBindings* bindings);
    /// "Fly forward" for "forward"; the zone's own name for one the game does not name.
    static std::string ActionOf(const std::string& zone);
    static const char* PadButtonName(platform::PadButton b);
};
