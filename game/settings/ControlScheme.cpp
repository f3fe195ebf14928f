#include "game/settings/ControlScheme.h"

#include <algorithm>

#include "platform/input/VirtualPad.h"

using namespace platform;

namespace {

struct ZoneName {
    const char* zone;
    const char* action;
    const char* ownKey;  // a key the weapon reads by itself, besides the bindings ("" none)
};
// Zones in the order the rows list them.
constexpr ZoneName kZones[] = {
    {"forward", "Fly forward", ""},     {"backward", "Fly backward", ""}, {"gun", "Machine gun", ""},
    {"rockets", "Rockets", ""},         {"missile", "Guided missile", "F"}, {"airstrike", "Air strike", ""},
    {"pause", "Pause", ""},
};

std::string join(const std::vector<std::string>& parts, const char* sep = ", ") {
    std::string out;
    for (const auto& p : parts) {
        if (p.empty()) continue;
        if (!out.empty()) out += sep;
        out += p;
    }
    return out;
}

std::string keysOf(const PadAction& a, const char* ownKey) {
    std::vector<std::string> k;
    for (Key key : a.keys) k.emplace_back(keyName(key));
    if (*ownKey && std::find(k.begin(), k.end(), ownKey) == k.end()) k.emplace_back(ownKey);
    return join(k);
}

std::string padOf(const PadAction& a) {
    std::vector<std::string> p;
    for (PadButton b : a.buttons) p.emplace_back(ControlScheme::PadButtonName(b));
    if (a.trigger == PadTrigger::Right) p.emplace_back("right trigger");
    if (a.trigger == PadTrigger::Left) p.emplace_back("left trigger");
    return join(p);
}

}  // namespace

const char* ControlScheme::PadButtonName(PadButton b) {
    switch (b) {
    case PadButton::A: return "A";
    case PadButton::B: return "B";
    case PadButton::X: return "X";
    case PadButton::Y: return "Y";
    case PadButton::Start: return "Start";
    case PadButton::Back: return "Back";
    case PadButton::Count: break;
    }
    return "?";
}

std::string ControlScheme::ActionOf(const std::string& zone) {
    for (const ZoneName& z : kZones)
        if (zone == z.zone) return z.action;
    return zone;
}

std::vector<ControlRow> ControlScheme::Rows(const PadBindings* bindings) {
    std::vector<ControlRow> rows;
    auto zoneRows = [&](bool flying) {
        if (!bindings) return;
        for (const ZoneName& z : kZones) {
            const bool isFlying = std::string(z.zone) == "forward" || std::string(z.zone) == "backward";
            if (isFlying != flying) continue;
            for (const PadAction& a : bindings->actions)
                if (a.zone == z.zone) rows.push_back({z.action, keysOf(a, z.ownKey), padOf(a)});
        }
        if (flying) return;
        // Zones the game has no words for still show, under their own names.
        for (const PadAction& a : bindings->actions)
            if (std::none_of(std::begin(kZones), std::end(kZones), [&](const ZoneName& z) { return a.zone == z.zone; }))
                rows.push_back({a.zone, keysOf(a, ""), padOf(a)});
    };
    zoneRows(true);
    // The virtual tilt's own keys and stick (the input layer's phone).
    rows.push_back({"Turn left / right",
                    std::string(keyName(VirtualPad::kTurnLeft)) + " / " + keyName(VirtualPad::kTurnRight), "left stick"});
    rows.push_back({"Climb / descend", std::string(keyName(VirtualPad::kClimb)) + " / " + keyName(VirtualPad::kDescend),
                    "left stick"});
    zoneRows(false);
    rows.push_back({"Back: pause, resume", keyName(Key::Escape), "Back"});
    if (bindings)
        for (const PadAxis& x : bindings->axes)
            rows.push_back({x.name == "Vertical" ? "Camera up / down" : x.name,
                            std::string(keyName(x.positive)) + " / " + keyName(x.negative), ""});
    rows.push_back({"Menus: move, press", "arrows, " + std::string(keyName(Key::Return)), "d-pad, A"});
    // Only the sandbox and the showcase carry the wireframe camera.
    rows.push_back({"Wireframe (sandbox, showcase)", keyName(Key::F2), ""});
    rows.push_back({"Fullscreen", keyName(Key::F11), ""});
    return rows;
}
