#pragma once
// Puts keyboard and gamepad bindings into a running game at once: the copy that screens
// and hints read (the world's PadBindings service), the host's keyboard and gamepad, and
// the keys of the menus' moves. The app does it at the start; a controls page after each
// change.
#include "platform/input/PadBindings.h"

namespace platform {

class World;

class LiveBindings {
  public:
    static void install(World& world, const PadBindings& bindings);
    /// The menus' moves follow the bindings' "menuUp" ... "press" and "back" keys.
    static void navKeys(Input& input, const PadBindings& bindings);
};

}  // namespace platform
