/*
 * Maps the text id of each player action to the keys and the gamepad control it holds in a
 * PadBindings, and changes, names and stores them. The helpers resolve an id to a zone action, a
 * key action or one end of an axis, so the public methods need not know which it is. SetKey and
 * SetPad resolve a clash within a group by handing the old key or control to the action that held
 * the new one. Read needs bindings that still hold the defaults, since it declares those in the
 * settings and falls back on them; Write stores the current state under the same names.
 */
#include "game/settings/ControlBindings.h"

#include <algorithm>

#include "game/text/Strings.h"
#include "platform/core/Log.h"
#include "platform/prefs/Settings.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

constexpr unsigned kF = ControlBindings::kFlying, kM = ControlBindings::kMenus;

// Indexed by PadControl, so the order must follow the enum; the assertion below checks just the
// count. Write stores these names and PadFromName looks them up, so a changed spelling no longer
// matches settings already saved.
const char* const kPadNames[] = {"",
                                 "A",
                                 "B",
                                 "X",
                                 "Y",
                                 "Start",
                                 "left trigger",
                                 "right trigger",
                                 "left shoulder",
                                 "right shoulder"};
static_assert(sizeof(kPadNames) / sizeof(kPadNames[0]) == static_cast<size_t>(PadControl::Count));

// The phone's back key is the phone's: it always backs out and binds nothing else.
bool refused(Key k) {
    // Key::Count marks an axis end without a key, so it cannot be bound as one.
    return k == Key::PhoneBack || k >= Key::Count;
}

// Points into `b` itself, so the caller edits the binding in place. Axis ends have no list and
// give null; axisKey handles them.
std::vector<Key>* keyList(PadBindings& b, const std::string& id) {
    if (PadAction* a = b.zoneAction(id)) return &a->keys;
    if (KeyAction* k = b.keyAction(id)) return &k->keys;
    return nullptr;
}

// An axis end keeps one key in the axis itself.
Key* axisKey(PadBindings& b, const std::string& id) {
    // The id is the axis name plus a sign: "Vertical+" reaches the positive key of the axis
    // "Vertical".
    for (PadAxis& x : b.axes) {
        if (id == x.name + "+") return &x.positive;
        if (id == x.name + "-") return &x.negative;
    }
    return nullptr;
}

// For an axis end the first key counts and the rest are dropped; an empty list stores Key::Count.
// An id that matches nothing changes nothing.
void setKeys(PadBindings& b, const std::string& id, const std::vector<Key>& keys) {
    if (std::vector<Key>* list = keyList(b, id)) {
        *list = keys;
    } else if (Key* k = axisKey(b, id)) {
        *k = keys.empty() ? Key::Count : keys.front();
    }
}

// Writes the comma-separated form that parseKeys splits again; no keys give an empty text.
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
        // Without another comma `end` is the text's length, and `at` then steps past it and ends
        // the loop. A trailing comma still leaves one empty name to look up.
        const size_t end = std::min(text.find(',', at), text.size());
        std::string name = text.substr(at, end - at);
        name.erase(0, name.find_first_not_of(' '));
        // For a name of blanks alone the search gives npos, and npos + 1 wraps to 0, which erases
        // nothing more from the already empty string.
        name.erase(name.find_last_not_of(' ') + 1);
        Key k;
        if (!keyFromName(name, k)) return false;
        if (std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
        at = end + 1;
    }
    // Counted after duplicates are dropped, so a key written three times passes as one. Read
    // applies the action's own limit as well.
    return out.size() <= 2;
}

// The action table is fixed, but a given PadBindings may lack some of its ids; callers skip those.
bool bound(const PadBindings& b, const std::string& id) {
    if (b.zoneAction(id)) return true;
    for (const KeyAction& k : b.keyActions)
        if (k.name == id) return true;
    for (const PadAxis& x : b.axes)
        if (id == x.name + "+" || id == x.name + "-") return true;
    return false;
}

void assign(PadAction& a, PadControl p) {
    // Both kinds of input are cleared first, so the zone ends up with one control at most. A
    // control that is neither a trigger nor a button leaves it with none.
    a.buttons.clear();
    a.trigger = PadTrigger::None;
    PadButton button;
    if (p == PadControl::LeftTrigger)
        a.trigger = PadTrigger::Left;
    else if (p == PadControl::RightTrigger)
        a.trigger = PadTrigger::Right;
    else if (buttonOf(p, button))
        a.buttons.push_back(button);
}

// The chosen pad control of a zone, a key action or an axis end.
void assign(PadBindings& b, const std::string& id, PadControl p) {
    if (PadAction* a = b.zoneAction(id)) return assign(*a, p);
    if (KeyAction* k = b.keyAction(id)) {
        k->pad = p;
        return;
    }
    for (PadAxis& x : b.axes) {
        if (id == x.name + "+") x.padPositive = p;
        if (id == x.name + "-") x.padNegative = p;
    }
}

// Groups are bit flags: "gun" (flying) and "menuUp" (menus) share none and may use the same key,
// while "back" carries both flags and clashes with either.
bool shareGroup(const BindableAction& a, const BindableAction& b) {
    return (a.groups & b.groups) != 0;
}

}  // namespace

const std::vector<BindableAction>& ControlBindings::Actions() {
    // The ids also form the settings names, such as "keys.gun", so renaming one loses the player's
    // stored choice. The two "Vertical" ends have one key slot because an axis end stores a single
    // key.
    static const std::vector<BindableAction> kActions = {
        {"forward", TextId("action.forward"), kF, 2, nullptr},
        {"backward", TextId("action.backward"), kF, 2, nullptr},
        {"turnLeft", TextId("action.turnLeft"), kF, 2, TextId("pad.leftStick")},
        {"turnRight", TextId("action.turnRight"), kF, 2, TextId("pad.leftStick")},
        {"climb", TextId("action.climb"), kF, 2, TextId("pad.leftStick")},
        {"descend", TextId("action.descend"), kF, 2, TextId("pad.leftStick")},
        {"gun", TextId("action.gun"), kF, 2, nullptr},
        {"rockets", TextId("action.rockets"), kF, 2, nullptr},
        {"missile", TextId("action.missile"), kF, 2, nullptr},
        {"airstrike", TextId("action.airstrike"), kF, 2, nullptr},
        {"pause", TextId("action.pause"), kF, 2, nullptr},
        {"back", TextId("action.back"), kF | kM, 2, TextId("pad.back")},
        {"press", TextId("action.press"), kF | kM, 2, TextId("pad.a")},
        {"Vertical+", TextId("action.cameraUp"), kF, 1, nullptr},
        {"Vertical-", TextId("action.cameraDown"), kF, 1, nullptr},
        {"menuUp", TextId("action.menuUp"), kM, 2, TextId("pad.dpad")},
        {"menuDown", TextId("action.menuDown"), kM, 2, TextId("pad.dpad")},
        {"menuLeft", TextId("action.menuLeft"), kM, 2, TextId("pad.dpad")},
        {"menuRight", TextId("action.menuRight"), kM, 2, TextId("pad.dpad")},
        {"fullscreen", TextId("action.fullscreen"), kF | kM, 2, nullptr},
    };
    return kActions;
}

// The pointer leads into the static table, so it stays valid for the whole run.
const BindableAction* ControlBindings::Find(const std::string& id) {
    for (const BindableAction& a : Actions())
        if (id == a.id) return &a;
    return nullptr;
}

std::vector<Key> ControlBindings::Keys(const PadBindings& b, const std::string& id) {
    return b.keysOf(id);
}

PadControl ControlBindings::Pad(const PadBindings& b, const std::string& id) {
    if (const PadAction* a = b.zoneAction(id)) {
        // The first button wins over a trigger; a first button with no PadControl of its own falls
        // through to the trigger.
        if (!a->buttons.empty() && padControlOf(a->buttons.front()) != PadControl::None)
            return padControlOf(a->buttons.front());
        if (a->trigger == PadTrigger::Left) return PadControl::LeftTrigger;
        if (a->trigger == PadTrigger::Right) return PadControl::RightTrigger;
        return PadControl::None;
    }
    for (const KeyAction& k : b.keyActions)
        if (k.name == id) return k.pad;
    for (const PadAxis& x : b.axes) {
        if (id == x.name + "+") return x.padPositive;
        if (id == x.name + "-") return x.padNegative;
    }
    return PadControl::None;
}

// Say forward has W and Up, and backward has S. Putting S into forward's slot 0 gives forward S
// and Up, and backward W. Putting S into the free slot 1 of a forward that has just W leaves
// backward without a key, as there is none to hand over.
ControlBindings::Change ControlBindings::SetKey(PadBindings& b, const std::string& id, int slot,
                                                Key key) {
    Change c;
    const BindableAction* action = Find(id);
    if (!action || slot < 0 || slot >= action->keySlots || refused(key)) return c;
    std::vector<Key> mine = Keys(b, id);
    if (slot < static_cast<int>(mine.size()) && mine[slot] == key) return c;
    // The same key twice in one action is once.
    if (std::find(mine.begin(), mine.end(), key) != mine.end()) return c;
    // A slot beyond the current keys means adding: the key is appended, so slot 1 of an empty
    // action fills its first place.
    const bool hadOld = slot < static_cast<int>(mine.size());
    const Key old = hadOld ? mine[slot] : Key::Count;
    for (const BindableAction& other : Actions()) {
        if (other.id == id || !shareGroup(*action, other)) continue;
        std::vector<Key> theirs = Keys(b, other.id);
        auto it = std::find(theirs.begin(), theirs.end(), key);
        if (it == theirs.end()) continue;
        // The other action takes the key this one gives up; with none to give, it keeps
        // the rest of its keys (or, losing its only one, takes nothing and goes without).
        const bool oldFits = hadOld && std::find(theirs.begin(), theirs.end(), old) == theirs.end();
        if (oldFits)
            *it = old;
        else
            theirs.erase(it);
        setKeys(b, other.id, theirs);
        // An action in both groups can take its key from one holder in each; the last one found is
        // the one reported.
        c.swappedWith = other.id;
    }
    if (hadOld)
        mine[slot] = key;
    else
        mine.push_back(key);
    // `mine` was copied before the others changed, so their new keys do not affect it.
    setKeys(b, id, mine);
    c.changed = true;
    return c;
}

ControlBindings::Change ControlBindings::SetPad(PadBindings& b, const std::string& id,
                                                PadControl control) {
    Change c;
    const BindableAction* action = Find(id);
    if (!action || !bound(b, id) || control == PadControl::None || control >= PadControl::Count)
        return c;
    // Read before anything is assigned, since the previous holder of `control` receives it. With
    // gun on A and rockets on B, giving gun B puts rockets on A.
    const PadControl old = Pad(b, id);
    if (old == control) return c;
    // A control serves once per group, as a key does.
    for (const BindableAction& other : Actions()) {
        if (other.id == id || !shareGroup(*action, other) || !bound(b, other.id) ||
            Pad(b, other.id) != control)
            continue;
        // If this action had no control, `old` is None and the other one is left without any.
        assign(b, other.id, old);
        c.swappedWith = other.id;
    }
    assign(b, id, control);
    c.changed = true;
    return c;
}

std::string ControlBindings::PadName(PadControl c) {
    const size_t i = static_cast<size_t>(c);
    // A value outside the table gives an empty name instead of reading past its end.
    return i < static_cast<size_t>(PadControl::Count) ? kPadNames[i] : "";
}

// The wording for the player, with triggers and shoulders translated; PadName stays the same in
// every language because the settings store it.
std::string ControlBindings::PadLabel(PadControl c) {
    if (c == PadControl::LeftTrigger) return Strings::Text("pad.leftTrigger");
    if (c == PadControl::RightTrigger) return Strings::Text("pad.rightTrigger");
    if (c == PadControl::LeftShoulder) return Strings::Text("pad.leftShoulder");
    if (c == PadControl::RightShoulder) return Strings::Text("pad.rightShoulder");
    return PadName(c);
}

bool ControlBindings::PadFromName(const std::string& name, PadControl& out) {
    // The search includes the empty first entry, so an empty setting is accepted as a value and
    // raises no warning.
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
        // Taken before setKeys overwrites them: they are both the declared value and the fallback
        // for unreadable text.
        const std::vector<Key> defaults = Keys(b, a.id);
        const std::string key = std::string("keys.") + a.id;
        // declare stands to the left of ||, so it runs for every bound action even after `added`
        // has become true.
        added =
            s.declare(key, keysText(defaults),
                      std::string("keys of \"") + Strings::English(a.label) + "\" (one or two)") ||
            added;
        std::vector<Key> keys;
        const std::string text = s.text(key);
        // The slot limit matters for axis ends: two valid keys for "Vertical+" exceed its one
        // slot, and the default is used.
        if (!parseKeys(text, keys) || static_cast<int>(keys.size()) > a.keySlots ||
            std::any_of(keys.begin(), keys.end(), refused)) {
            logWarning("settings: " + key + " is not one or two key names; the default " +
                       keysText(defaults) + " holds");
            keys = defaults;
        }
        setKeys(b, a.id, keys);
    }
    for (const BindableAction& a : Actions()) {
        if (!bound(b, a.id)) continue;
        const std::string key = std::string("pad.") + a.id;
        added =
            s.declare(key, PadName(Pad(b, a.id)),
                      std::string("gamepad control of \"") + Strings::English(a.label) + "\"") ||
            added;
        PadControl p;
        if (!PadFromName(s.text(key), p)) {
            logWarning("settings: " + key + " names no gamepad control; the default holds");
            // Skipping the assignment is enough to keep the default, which `b` still holds.
            continue;
        }
        assign(b, a.id, p);
    }
    return added;
}

// Uses the names and text forms that Read expects, so a change to either must be made in both.
void ControlBindings::Write(Settings& s, const PadBindings& b) {
    for (const BindableAction& a : Actions()) {
        if (bound(b, a.id)) s.setString(std::string("keys.") + a.id, keysText(Keys(b, a.id)));
        if (bound(b, a.id)) s.setString(std::string("pad.") + a.id, PadName(Pad(b, a.id)));
    }
}

std::vector<Key> ControlBindings::KeysIn(World& world, const std::string& id, Key fallback) {
    // With bindings in the world their answer stands, even an empty list; `fallback` serves just a
    // world that has no such service.
    if (const PadBindings* b = world.service<PadBindings>()) return b->keysOf(id);
    return {fallback};
}
