#pragma once
// Which keys and gamepad controls press which of the game's touch zones. The engine knows
// no zone and no key of its own: the game hands its bindings to the app when it installs
// itself, and every host's keyboard and gamepad (and an input script's keys) follow them.
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace platform {

enum class PadButton { A, B, X, Y, Start, Back, LeftShoulder, RightShoulder, Count };

/// The control a player may bind that a button is (None for Back: the phone's back key);
/// and the button a control is (false for the triggers and None).
PadControl padControlOf(PadButton b);
bool buttonOf(PadControl c, PadButton& out);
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
    /// False: the keys press no finger; the game reads them itself while they are held
    /// (the missile, whose button would fire a second one on release).
    bool keysPressZone = true;
};

/// Keys of an action that is no touch zone: the virtual tilt's four leans and the menus'
/// moves. Its name is the action's ("turnLeft", "menuUp", ...).
struct KeyAction {
    std::string name;
    std::vector<Key> keys;
    /// A pad control the player chose for it, besides the pad's own (the left stick leans,
    /// the d-pad moves through menus, A presses, Back backs); None: those alone.
    PadControl pad = PadControl::None;
};

/// An input axis driven by two keys: +1 while `positive` is held, -1 for `negative`
/// (Key::Count: no key).
struct PadAxis {
    std::string name;
    Key positive;
    Key negative;
    PadControl padPositive = PadControl::None;  ///< chosen by the player; None: no pad control
    PadControl padNegative = PadControl::None;
};

struct PadBindings {
    std::vector<PadAction> actions;  ///< virtual finger ids follow this order
    std::vector<PadAxis> axes;
    /// The tilt's and the menus' keys; a phone's own controls, so they have defaults here.
    std::vector<KeyAction> keyActions = {
        {"turnLeft", {Key::Left}}, {"turnRight", {Key::Right}}, {"climb", {Key::Up}},
        {"descend", {Key::Down}},  {"menuUp", {Key::Up}},       {"menuDown", {Key::Down}},
        {"menuLeft", {Key::Left}}, {"menuRight", {Key::Right}}, {"press", {Key::Return}},
        {"back", {Key::Escape}},   {"fullscreen", {Key::F11}},
    };
    /// A key of "fullscreen" (F11 unless the player chose others): every host switches the
    /// window (or the page) with it, a real key and an input script's alike.
    bool togglesFullscreen(Key k) const;

    /// The keys of a zone action, a key action or an axis's end ("<axis>+" / "<axis>-");
    /// empty for a name bound to nothing.
    std::vector<Key> keysOf(const std::string& action) const;
    /// Null for a zone no action presses.
    PadAction* zoneAction(const std::string& zone);
    const PadAction* zoneAction(const std::string& zone) const;
    KeyAction* keyAction(const std::string& name);
};

}  // namespace platform
