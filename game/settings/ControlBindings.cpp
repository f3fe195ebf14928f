#include "game/settings/ControlBindings.h"

#include <algorithm>

#include "game/text/Strings.h"
#include "platform/core/Log.h"
#include "platform/prefs/Settings.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

constexpr unsigned kF = ControlBindings::kFlying, kM = ControlBindings::kMenus;

const char* const kPadNames[] = {"", "A", "B", "X", "Y", "Start", "left trigger", "right trigger"};
static_assert(sizeof(kPadNames) / sizeof(kPadNames[0]) == static_cast<size_t>(PadControl::Count));

bool refused(Key k) { return k == Key::Escape || k == Key::F11 || k >= Key::Count; }

std::vector<Key>* keyList(PadBindings& b, const std::string& id) {
    if (PadAction* a = b.zoneAction(id)) return &a->keys;
    if (KeyAction* k = b.keyAction(id)) return &k->keys;
    return nullptr;
}

// An axis end keeps one key in the axis itself.
Key* axisKey(PadBindings& b, const std::string& id) {
    for (PadAxis& x : b.axes) {
        if (id == x.name + "+") return &x.positive;
        if (id == x.name + "-") return &x.negative;
    }
    return nullptr;
}

void setKeys(PadBindings& b, const std::string& id, const std::vector<Key>& keys) {
    if (std::vector<Key>* list = keyList(b, id)) {
        *list = keys;
    } else if (Key* k = axisKey(b, id)) {
        *k = keys.empty() ? Key::Count : keys.front();
    }
}

std::string keysText(const std::vector<Key>& keys) {
    std::string out;
    for (Key k : keys) out += (out.empty() ? "" : ", ") + std::string(keyName(k));
    return out;
}

// "" is no key: an action that gave its only key to another keeps none.
bool parseKeys(const std::string& text, std::vector<Key>& out) {
    out.clear();
    if (text.find_first_not_of(' ') == std::string::npos) return true;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t end = std::min(text.find(',', at), text.size());
        std::string name = text.substr(at, end - at);
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        Key k;
        if (!keyFromName(name, k)) return false;
        if (std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
        at = end + 1;
    }
    return out.size() <= 2;
}

bool bound(const PadBindings& b, const std::string& id) {
    if (b.zoneAction(id)) return true;
    for (const KeyAction& k : b.keyActions)
        if (k.name == id) return true;
    for (const PadAxis& x : b.axes)
        if (id == x.name + "+" || id == x.name + "-") return true;
    return false;
}

void assign(PadAction& a, PadControl p) {
    a.buttons.clear();
    a.trigger = PadTrigger::None;
    if (p == PadControl::LeftTrigger)
        a.trigger = PadTrigger::Left;
    else if (p == PadControl::RightTrigger)
        a.trigger = PadTrigger::Right;
    else if (p != PadControl::None)
        a.buttons.push_back(static_cast<PadButton>(static_cast<int>(p) - static_cast<int>(PadControl::A)));
}

bool shareGroup(const BindableAction& a, const BindableAction& b) { return (a.groups & b.groups) != 0; }

}  // namespace

const std::vector<BindableAction>& ControlBindings::Actions() {
    static const std::vector<BindableAction> kActions = {
        {"forward", TextId("action.forward"), kF, 2, true, nullptr},
        {"backward", TextId("action.backward"), kF, 2, true, nullptr},
        {"turnLeft", TextId("action.turnLeft"), kF, 2, false, TextId("pad.leftStick")},
        {"turnRight", TextId("action.turnRight"), kF, 2, false, TextId("pad.leftStick")},
        {"climb", TextId("action.climb"), kF, 2, false, TextId("pad.leftStick")},
        {"descend", TextId("action.descend"), kF, 2, false, TextId("pad.leftStick")},
        {"gun", TextId("action.gun"), kF, 2, true, nullptr},
        {"rockets", TextId("action.rockets"), kF, 2, true, nullptr},
        {"missile", TextId("action.missile"), kF, 2, true, nullptr},
        {"airstrike", TextId("action.airstrike"), kF, 2, true, nullptr},
        {"pause", TextId("action.pause"), kF, 2, true, nullptr},
        {"back", TextId("action.back"), kF | kM, 2, false, TextId("pad.back")},
        {"press", TextId("action.press"), kF | kM, 2, false, TextId("pad.a")},
        {"Vertical+", TextId("action.cameraUp"), kF, 1, false, nullptr},
        {"Vertical-", TextId("action.cameraDown"), kF, 1, false, nullptr},
        {"menuUp", TextId("action.menuUp"), kM, 2, false, TextId("pad.dpad")},
        {"menuDown", TextId("action.menuDown"), kM, 2, false, TextId("pad.dpad")},
        {"menuLeft", TextId("action.menuLeft"), kM, 2, false, TextId("pad.dpad")},
        {"menuRight", TextId("action.menuRight"), kM, 2, false, TextId("pad.dpad")},
    };
    return kActions;
}

const BindableAction* ControlBindings::Find(const std::string& id) {
    for (const BindableAction& a : Actions())
        if (id == a.id) return &a;
    return nullptr;
}

std::vector<Key> ControlBindings::Keys(const PadBindings& b, const std::string& id) { return b.keysOf(id); }

PadControl ControlBindings::Pad(const PadBindings& b, const std::string& id) {
    const PadAction* a = b.zoneAction(id);
    if (!a) return PadControl::None;
    if (!a->buttons.empty() && a->buttons.front() < PadButton::Back)
        return static_cast<PadControl>(static_cast<int>(PadControl::A) + static_cast<int>(a->buttons.front()));
    if (a->trigger == PadTrigger::Left) return PadControl::LeftTrigger;
    if (a->trigger == PadTrigger::Right) return PadControl::RightTrigger;
    return PadControl::None;
}

ControlBindings::Change ControlBindings::SetKey(PadBindings& b, const std::string& id, int slot, Key key) {
    Change c;
    const BindableAction* action = Find(id);
    if (!action || slot < 0 || slot >= action->keySlots || refused(key)) return c;
    if (id == "back" && slot == 0) return c;  // Escape stays the phone's back key
    std::vector<Key> mine = Keys(b, id);
    if (slot < static_cast<int>(mine.size()) && mine[slot] == key) return c;
    // The same key twice in one action is once.
    if (std::find(mine.begin(), mine.end(), key) != mine.end()) return c;
    const bool hadOld = slot < static_cast<int>(mine.size());
    const Key old = hadOld ? mine[slot] : Key::Count;
    for (const BindableAction& other : Actions()) {
        if (other.id == id || !shareGroup(*action, other)) continue;
        std::vector<Key> theirs = Keys(b, other.id);
        auto it = std::find(theirs.begin(), theirs.end(), key);
        if (it == theirs.end()) continue;
        // The other action takes the key this one gives up; with none to give, it keeps
        // the rest of its keys (or, losing its only one, takes nothing and goes without).
        const bool oldFits = hadOld && std::find(theirs.begin(), theirs.end(), old) == theirs.end() &&
                             (other.id != std::string("back") || it != theirs.begin());
        if (oldFits)
            *it = old;
        else
            theirs.erase(it);
        setKeys(b, other.id, theirs);
        c.swappedWith = other.id;
    }
    if (hadOld)
        mine[slot] = key;
    else
        mine.push_back(key);
    setKeys(b, id, mine);
    c.changed = true;
    return c;
}

ControlBindings::Change ControlBindings::SetPad(PadBindings& b, const std::string& id, PadControl control) {
    Change c;
    const BindableAction* action = Find(id);
    PadAction* mine = b.zoneAction(id);
    if (!action || !action->padChoosable || !mine || control == PadControl::None) return c;
    const PadControl old = Pad(b, id);
    if (old == control) return c;
    for (const BindableAction& other : Actions()) {
        if (other.id == id || !other.padChoosable || Pad(b, other.id) != control) continue;
        if (PadAction* theirs = b.zoneAction(other.id)) assign(*theirs, old);
        c.swappedWith = other.id;
    }
    assign(*mine, control);
    c.changed = true;
    return c;
}

std::string ControlBindings::PadName(PadControl c) {
    const size_t i = static_cast<size_t>(c);
    return i < static_cast<size_t>(PadControl::Count) ? kPadNames[i] : "";
}

std::string ControlBindings::PadLabel(PadControl c) {
    if (c == PadControl::LeftTrigger) return Strings::Text("pad.leftTrigger");
    if (c == PadControl::RightTrigger) return Strings::Text("pad.rightTrigger");
    return PadName(c);
}

bool ControlBindings::PadFromName(const std::string& name, PadControl& out) {
    for (size_t i = 0; i < static_cast<size_t>(PadControl::Count); ++i)
        if (name == kPadNames[i]) {
            out = static_cast<PadControl>(i);
            return true;
        }
    return false;
}

bool ControlBindings::Read(Settings& s, PadBindings& b) {
    bool added = false;
    for (const BindableAction& a : Actions()) {
        if (!bound(b, a.id)) continue;  // not in these bindings
        const std::vector<Key> defaults = Keys(b, a.id);
        const std::string key = std::string("keys.") + a.id;
        added = s.declare(key, keysText(defaults), std::string("keys of \"") + Strings::English(a.label) + "\" (one or two)") || added;
        std::vector<Key> keys;
        const std::string text = s.text(key);
        if (!parseKeys(text, keys) || static_cast<int>(keys.size()) > a.keySlots ||
            std::any_of(keys.begin(), keys.end(), [&](Key k) { return k == Key::F11 || (k == Key::Escape && a.id != std::string("back")); })) {
            logWarning("settings: " + key + " is not one or two key names; the default " + keysText(defaults) + " holds");
            keys = defaults;
        }
        setKeys(b, a.id, keys);
    }
    for (const BindableAction& a : Actions()) {
        if (!a.padChoosable || !b.zoneAction(a.id)) continue;
        const std::string key = std::string("pad.") + a.id;
        added = s.declare(key, PadName(Pad(b, a.id)), std::string("gamepad control of \"") + Strings::English(a.label) + "\"") || added;
        PadControl p;
        if (!PadFromName(s.text(key), p)) {
            logWarning("settings: " + key + " names no gamepad control; the default holds");
            continue;
        }
        assign(*b.zoneAction(a.id), p);
    }
    return added;
}

void ControlBindings::Write(Settings& s, const PadBindings& b) {
    for (const BindableAction& a : Actions()) {
        if (bound(b, a.id)) s.setString(std::string("keys.") + a.id, keysText(Keys(b, a.id)));
        if (a.padChoosable && b.zoneAction(a.id)) s.setString(std::string("pad.") + a.id, PadName(Pad(b, a.id)));
    }
}

std::vector<Key> ControlBindings::KeysIn(World& world, const std::string& id, Key fallback) {
    if (const PadBindings* b = world.service<PadBindings>()) return b->keysOf(id);
    return {fallback};
}
