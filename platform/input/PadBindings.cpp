#include "platform/input/PadBindings.h"

#include <algorithm>

namespace platform {

std::vector<Key> PadBindings::keysOf(const std::string& action) const {
    if (const PadAction* a = zoneAction(action)) return a->keys;
    for (const KeyAction& k : keyActions)
        if (k.name == action) return k.keys;
    for (const PadAxis& x : axes) {
        // Key::Count is an end the player left without a key.
        if (action == x.name + "+") return x.positive < Key::Count ? std::vector<Key>{x.positive} : std::vector<Key>{};
        if (action == x.name + "-") return x.negative < Key::Count ? std::vector<Key>{x.negative} : std::vector<Key>{};
    }
    return {};
}

PadAction* PadBindings::zoneAction(const std::string& zone) {
    for (PadAction& a : actions)
        if (a.zone == zone) return &a;
    return nullptr;
}

const PadAction* PadBindings::zoneAction(const std::string& zone) const {
    return const_cast<PadBindings*>(this)->zoneAction(zone);
}

bool PadBindings::togglesFullscreen(Key k) const {
    for (const KeyAction& a : keyActions)
        if (a.name == "fullscreen") return std::find(a.keys.begin(), a.keys.end(), k) != a.keys.end();
    return false;
}

KeyAction* PadBindings::keyAction(const std::string& name) {
    for (KeyAction& k : keyActions)
        if (k.name == name) return &k;
    return nullptr;
}

}  // namespace platform
