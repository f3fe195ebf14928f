#pragma once
// The actions a player may bind on the controls page, and how their keys and pad
// controls are kept in the settings file: "keys.<action>" lists one or two keys by their
// place on the keyboard ("W", "Left, A"), "pad.<action>" names one pad control ("A",
// "right trigger", "" for none). The game's defaults (gamePadBindings()) are what an
// absent or unreadable value gives, so a game without the file plays as it always did.
//
// Actions live in two groups, those of flying and those of the menus (back, press and fullscreen
// are in both); a key may serve once per group. Binding a key or pad control that another action of
// a group holds swaps the two: the other action takes the old one.
#include <string>
#include <vector>

#include "platform/input/PadBindings.h"

namespace platform {
class Settings;
class World;
}  // namespace platform

struct BindableAction {
    const char* id;     ///< zone, key action, or an axis end ("Vertical+")
    const char* label;  ///< text id of its words ("action.forward": "Fly forward")
    unsigned groups;    ///< kFlying | kMenus
    int keySlots;       ///< keys it may have (1 or 2)
    /// The pad's own control for it, which acts whatever the player chooses besides: the
    /// text id of the one shown while nothing is chosen ("pad.stick"; null for none).
    const char* fixedPad;
};

class ControlBindings {
  public:
    static constexpr unsigned kFlying = 1, kMenus = 2;
    /// In the order the controls page lists them.
    static const std::vector<BindableAction>& Actions();
    static const BindableAction* Find(const std::string& id);

    /// What a change did besides itself: the action that gave up the key or pad control.
    struct Change {
        bool changed = false;
        std::string swappedWith;  ///< "" when nothing else held it
    };

    static std::vector<platform::Key> Keys(const platform::PadBindings& b, const std::string& id);
    static platform::PadControl Pad(const platform::PadBindings& b, const std::string& id);
    /// Key `slot` (0 or 1) of the action becomes `key`; refused (nothing changed) for the
    /// phone's back key, which always backs out and is no choice.
    static Change SetKey(platform::PadBindings& b, const std::string& id, int slot,
                         platform::Key key);
    static Change SetPad(platform::PadBindings& b, const std::string& id,
                         platform::PadControl control);

    /// Over `defaults`, what the settings file holds. Declares the keys with the defaults
    /// as theirs; true when one was missing (save then).
    static bool Read(platform::Settings& s, platform::PadBindings& b);
    /// Into the store, in memory (save() writes).
    static void Write(platform::Settings& s, const platform::PadBindings& b);

    /// "right trigger", "A", "" for none; the reverse is false for a name it does not know.
    static std::string PadName(platform::PadControl c);
    /// The pad control as the player reads it (the triggers in the player's language).
    static std::string PadLabel(platform::PadControl c);
    static bool PadFromName(const std::string& name, platform::PadControl& out);

    /// The keys of an action as the world's bindings have them; `fallback` in a world
    /// without bindings (one built by hand).
    static std::vector<platform::Key> KeysIn(platform::World& world, const std::string& id,
                                             platform::Key fallback);
};
