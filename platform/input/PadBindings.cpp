/*
 * Answers lookups over the game's bindings: from an action's name to its keys, from a zone or key
 * action to its entry, and between pad buttons and the controls a player can bind. The lists are
 * short and searched from the front, so the first entry with a name wins. Returned pointers point
 * into those vectors and last only until the vector is changed.
 */
#include "platform/input/PadBindings.h"

#include <algorithm>

namespace platform {

// Zones are tried first, then key actions, then axis ends, so a zone hides a key action of the
// same name. For an axis "roll", "roll+" gives its positive key.
std::vector<Key> PadBindings::keysOf(const std::string& action) const {
    if (const PadAction* a = zoneAction(action)) return a->keys;
    for (const KeyAction& k : keyActions)
        if (k.name == action) return k.keys;
    for (const PadAxis& x : axes) {
        // Key::Count is an end the player left without a key.
        if (action == x.name + "+")
            return x.positive < Key::Count ? std::vector<Key>{x.positive} : std::vector<Key>{};
        if (action == x.name + "-")
            return x.negative < Key::Count ? std::vector<Key>{x.negative} : std::vector<Key>{};
    }
    return {};
}

PadAction* PadBindings::zoneAction(const std::string& zone) {
    for (PadAction& a : actions)
        if (a.zone == zone) return &a;
    return nullptr;
}

const PadAction* PadBindings::zoneAction(const std::string& zone) const {
    // The cast is sound because the other overload only searches and changes nothing.
    return const_cast<PadBindings*>(this)->zoneAction(zone);
}

PadControl padControlOf(PadButton b) {
    switch (b) {
        case PadButton::A:
            return PadControl::A;
        case PadButton::B:
            return PadControl::B;
        case PadButton::X:
            return PadControl::X;
        case PadButton::Y:
            return PadControl::Y;
        case PadButton::Start:
            return PadControl::Start;
        case PadButton::LeftShoulder:
            return PadControl::LeftShoulder;
        case PadButton::RightShoulder:
            return PadControl::RightShoulder;
        case PadButton::Back:
        case PadButton::Count:
            break;
    }
    return PadControl::None;
}

bool buttonOf(PadControl c, PadButton& out) {
    // Inverts padControlOf by trying its buttons, so the two cannot disagree. None is excluded, or
    // it would match Back.
    for (int i = 0; i < static_cast<int>(PadButton::Count); ++i)
        if (padControlOf(static_cast<PadButton>(i)) == c && c != PadControl::None) {
            out = static_cast<PadButton>(i);
            return true;
        }
    return false;
}

bool PadBindings::togglesFullscreen(Key k) const {
    for (const KeyAction& a : keyActions)
        if (a.name == "fullscreen")
            return std::find(a.keys.begin(), a.keys.end(), k) != a.keys.end();
    return false;
}

KeyAction* PadBindings::keyAction(const std::string& name) {
    for (KeyAction& k : keyActions)
        if (k.name == name) return &k;
    return nullptr;
}

}  // namespace platform
