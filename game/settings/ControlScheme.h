#pragma once
// The desktop's control scheme as it stands: every action of the controls page with the
// keys and gamepad control of the game's live bindings, then the few fixed keys (the
// wireframe view, fullscreen). The settings screen shows it; hints may use it.
#include <functional>
#include <string>
#include <vector>

#include "platform/input/PadBindings.h"

struct ControlRow {
    std::string action;             ///< "Fly forward"
    std::string keyboard;           ///< "W"; "W, Up" for two; "" when no key does it
    std::string gamepad;            ///< "A"; "" when no pad control does it
    std::string id;                 ///< the bindable action ("forward"); "" for a fixed row
    std::vector<std::string> keys;  ///< the keys one by one, as labelled
};

class ControlScheme {
  public:
    using KeyLabel = std::function<std::string(platform::Key)>;
    /// Rows in the order a player learns them: flying, the weapons, pause and back, the
    /// camera, the menus, then the fixed keys. Without bindings (a world built by hand)
    /// only the fixed rows are listed. Keys by `label` (our names without one).
    static std::vector<ControlRow> Rows(const platform::PadBindings* bindings,
                                        const KeyLabel& label = {});
    /// "Fly forward" for "forward"; the action's own name for one the game does not name.
    static std::string ActionOf(const std::string& id);
    static const char* PadButtonName(platform::PadButton b);
};
