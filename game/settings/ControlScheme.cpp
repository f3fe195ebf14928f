/*
 * Turns a set of bindings into display rows: first the bindable actions with their translated
 * words, key labels and pad label, then zones the action table does not know, then two fixed rows.
 * The rows hold plain strings and are built anew on each call, so a caller sees a changed binding
 * by asking again. A row that cannot be rebound has an empty id, and the controls page sorts its
 * rows by that.
 */
#include "game/settings/ControlScheme.h"

#include "game/settings/ControlBindings.h"
#include "game/text/Strings.h"

using namespace platform;

namespace {

// Empty parts are dropped before a separator is placed: "W", "", "Up" gives "W, Up", and no parts
// at all give "".
std::string join(const std::vector<std::string>& parts, const char* sep = ", ") {
    std::string out;
    for (const auto& p : parts) {
        if (p.empty()) continue;
        if (!out.empty()) out += sep;
        out += p;
    }
    return out;
}

}  // namespace

const char* ControlScheme::PadButtonName(PadButton b) {
    switch (b) {
        case PadButton::A:
            return "A";
        case PadButton::B:
            return "B";
        case PadButton::X:
            return "X";
        case PadButton::Y:
            return "Y";
        case PadButton::Start:
            return "Start";
        case PadButton::Back:
            return "Back";
        case PadButton::LeftShoulder:
            return "left shoulder";
        case PadButton::RightShoulder:
            return "right shoulder";
        case PadButton::Count:
            break;
    }
    return "?";
}

std::string ControlScheme::ActionOf(const std::string& id) {
    const BindableAction* a = ControlBindings::Find(id);
    return a ? Strings::Text(a->label) : id;
}

std::vector<ControlRow> ControlScheme::Rows(const PadBindings* bindings, const KeyLabel& label) {
    std::vector<ControlRow> rows;
    if (bindings) {
        for (const BindableAction& a : ControlBindings::Actions()) {
            const std::vector<Key> keys = ControlBindings::Keys(*bindings, a.id);
            const bool zone = bindings->zoneAction(a.id) != nullptr;
            // An action whose zone exists keeps its row even with no key left, so the player can
            // still give it one.
            if (keys.empty() && !zone) continue;  // not in these bindings
            ControlRow r;
            r.action = Strings::Text(a.label);
            r.id = a.id;
            for (Key k : keys) r.keys.push_back(label ? label(k) : std::string(keyName(k)));
            r.keyboard = join(r.keys);
            const std::string chosen =
                ControlBindings::PadLabel(ControlBindings::Pad(*bindings, a.id));
            r.gamepad = !chosen.empty() ? chosen
                        : a.fixedPad    ? Strings::Text(a.fixedPad)
                                        : std::string();
            rows.push_back(r);
        }
        // Zones the game has no words for still show, under their own names.
        for (const PadAction& z : bindings->actions) {
            // Known zones got their row in the loop above; without this check they would be listed
            // twice.
            if (ControlBindings::Find(z.zone)) continue;
            ControlRow r;
            r.action = z.zone;
            for (Key k : z.keys) r.keys.push_back(label ? label(k) : std::string(keyName(k)));
            r.keyboard = join(r.keys);
            rows.push_back(r);
        }
    }
    // Only the sandbox and the showcase carry the wireframe camera.
    rows.push_back({Strings::Text("action.wireframe"), keyName(Key::F2), "", "", {}});
    // Both fixed rows are added outside the bindings check, so a null `bindings` gives exactly
    // these two.
    rows.push_back({Strings::Text("action.fullscreenAlso"), "Alt+Return", "", "", {}});
    return rows;
}
