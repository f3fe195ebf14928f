/*
 * Shows, in the first seconds of a mission, panels that pair a control with the keys or pad
 * buttons bound to it. HintsFor turns the bindings into hints, refresh keeps them in hints_, and
 * onGui measures, places and draws them, with spread moving the panels apart. onStart loads the
 * art and sets the text styles that the drawing relies on. The input kind in use decides which
 * bindings a panel lists.
 */
#include "game/hud/ControlHints.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "game/heli/ControlLayout.h"
#include "game/hud/MissionView.h"
#include "game/text/Strings.h"
#include "platform/app/Host.h"
#include "platform/app/PlayerSettings.h"
#include "platform/gui/ScreenLayout.h"
#include "platform/prefs/Settings.h"

namespace {

// The zones a new pilot needs first, and what holding them does.
struct Caption {
    // Compared with the zone of the bound actions and later used to find the control on the
    // screen, so the spelling must match in both places.
    const char* zone;
    // A text id, looked up when the hints are built, not the wording itself.
    const char* text;
};
// Left to right as the buttons stand; each button already shows its word.
constexpr Caption kCaptions[] = {
    {"forward", TextId("hints.fly")},
    {"backward", TextId("hints.backUp")},
    {"rockets", TextId("hints.fire")},
    {"gun", TextId("hints.fire")},
};

std::string upper(const std::string& s) {
    return Strings::Upper(s);
}

}  // namespace

// The lettered and menu buttons fill their name into one common text; the shoulder buttons have
// texts of their own, put in upper case here.
std::string ControlHints::PadButtonName(platform::PadButton b) {
    using platform::PadButton;
    switch (b) {
        case PadButton::A:
            return Strings::Text("hints.pad", {{"button", "A"}});
        case PadButton::B:
            return Strings::Text("hints.pad", {{"button", "B"}});
        case PadButton::X:
            return Strings::Text("hints.pad", {{"button", "X"}});
        case PadButton::Y:
            return Strings::Text("hints.pad", {{"button", "Y"}});
        case PadButton::Start:
            return Strings::Text("hints.pad", {{"button", "START"}});
        case PadButton::Back:
            return Strings::Text("hints.pad", {{"button", "BACK"}});
        case PadButton::LeftShoulder:
            return Strings::Upper(Strings::Text("pad.leftShoulder"));
        case PadButton::RightShoulder:
            return Strings::Upper(Strings::Text("pad.rightShoulder"));
        // Count stands for no button, so it leaves the switch and gets the common text with an
        // empty name.
        case PadButton::Count:
            break;
    }
    return Strings::Text("hints.pad", {{"button", ""}});
}

// An unknown kind passes both tests and lists the keys first, then the pad's buttons. A kind that
// passes neither gives an empty list, and the panel then shows its caption alone.
std::vector<std::string> ControlHints::Hint::controls(platform::InputKind kind) const {
    using platform::InputKind;
    std::vector<std::string> out;
    if (kind == InputKind::Unknown || kind == InputKind::Keys)
        out.insert(out.end(), keys.begin(), keys.end());
    if (kind == InputKind::Unknown || kind == InputKind::Pad)
        out.insert(out.end(), pad.begin(), pad.end());
    return out;
}

// Hints come out in the order of kCaptions, which spread later relies on, with the tilt hint added
// last. An empty `label` falls back to the platform's key names.
std::vector<ControlHints::Hint> ControlHints::HintsFor(const platform::PadBindings& bindings,
                                                       const KeyLabel& label) {
    const auto key = [&](platform::Key k) {
        return upper(label ? label(k) : std::string(platform::keyName(k)));
    };
    std::vector<Hint> out;
    for (const Caption& c : kCaptions) {
        Hint h{c.zone, Strings::Text(c.text), {}, {}};
        // The loop goes on after a match, so several actions on the same zone gather their inputs
        // in one hint.
        for (const platform::PadAction& a : bindings.actions) {
            if (a.zone != c.zone) continue;
            for (platform::Key k : a.keys)
                h.keys.push_back(Strings::Text("hints.key", {{"key", key(k)}}));
            for (platform::PadButton b : a.buttons) h.pad.push_back(PadButtonName(b));
            if (a.trigger == platform::PadTrigger::Left)
                h.pad.push_back(Strings::Text("hints.leftTrigger"));
            if (a.trigger == platform::PadTrigger::Right)
                h.pad.push_back(Strings::Text("hints.rightTrigger"));
        }
        // A control with nothing bound to it gets no hint.
        if (h.keys.empty() && h.pad.empty()) continue;
        out.push_back(h);
    }
    // The first key of each lean, in the order left, right, climb, descend.
    std::string leans;
    static const char* const kLeans[] = {"turnLeft", "turnRight", "climb", "descend"};
    for (const char* lean : kLeans) {
        const std::vector<platform::Key> keys = bindings.keysOf(lean);
        // Each key brings its own leading space: A, D, W and S give " A D W S". A lean without a
        // key adds nothing.
        if (!keys.empty()) leans += " " + key(keys.front());
    }
    // The empty zone marks the tilt hint, which onGui places by itself instead of over a button.
    // It is added even when no lean has a key.
    out.push_back({"",
                   Strings::Text("hints.tilt"),
                   {Strings::Text("hints.keys", {{"keys", leans}})},
                   {Strings::Text("hints.leftStick")}});
    return out;
}

void ControlHints::refresh() {
    // Read again each pass: the player may rebind on the paused dialog's settings.
    const platform::PadBindings* b = world().service<platform::PadBindings>();
    const platform::Host* host = world().service<platform::Host>();
    const KeyLabel label = [host](platform::Key k) {
        return host ? host->keyLabel(k) : std::string(platform::keyName(k));
    };
    // Stands in when no bindings service is registered, so HintsFor still has a set to read.
    static const platform::PadBindings kNone;
    hints_ = HintsFor(b ? *b : kNone, label);
}

void ControlHints::onStart() {
    refresh();
    panel_.normal.background = resources().texture("GamePlay/HintPanel");
    panel_.border = Vec4(32.f);
    pointer_ = resources().texture("GamePlay/HintPointer");
    caption_.alignment = keys_.alignment = TextAnchor::MiddleCenter;
    caption_.normal.textColor = Color(0.929f, 0.769f, 0.322f, 1.f);  // the gold of the art
    keys_.normal.textColor = Color(0.953f, 0.965f, 0.973f, 1.f);
}

// Without a settings service the hints count as wanted.
bool ControlHints::wanted() const {
    const platform::Settings* s = world().service<platform::Settings>();
    return !s || s->flag(platform::PlayerSettings::kControlHints);
}

namespace {

// The drawn button of a virtual control's zone, where it has one.
std::optional<ControlLayout::Control> drawnControl(const std::string& zone) {
    // A zone without an entry here gives no button, and onGui then keeps the touch zone's own
    // rectangle.
    if (zone == "forward") return ControlLayout::Forward;
    if (zone == "backward") return ControlLayout::Backward;
    if (zone == "gun") return ControlLayout::Gun;
    if (zone == "rockets") return ControlLayout::Rockets;
    if (zone == "missile") return ControlLayout::Missile;
    if (zone == "airstrike") return ControlLayout::AirStrike;
    if (zone == "pause") return ControlLayout::Pause;
    return std::nullopt;
}

}  // namespace

// Expects the panels from left to right and moves them sideways only. The first pass pushes each
// one clear of its left neighbour; the second, from the right, pulls them back inside the screen.
void ControlHints::spread(std::vector<Rect>& panels, float W) {
    const float gap = 0.005f * W;
    // With W = 1000 the gap is 5: a panel at 100, 200 wide, pushes a neighbour at 250 to 305.
    for (size_t i = 1; i < panels.size(); ++i)
        panels[i].x = std::max(panels[i].x, panels[i - 1].x + panels[i - 1].width + gap);
    // Testing before the decrement lets the unsigned index reach 0 without wrapping. With W =
    // 1000, a last panel 200 wide at 900 moves to 790, and the one before it must then end by 785.
    for (size_t i = panels.size(); i-- > 0;) {
        const float limit = i + 1 < panels.size() ? panels[i + 1].x - gap : 0.99f * W;
        panels[i].x = std::max(0.01f * W, std::min(panels[i].x, limit - panels[i].width));
    }
}

void ControlHints::onGui() {
    // Cleared before the early return, so the list is empty whenever no hints are drawn.
    shown.clear();
    const float t = time().sceneTime;  // counted from the mission's start, not the app's
    if (!MissionView::InPlay() || t >= showSeconds || !wanted()) return;
    refresh();
    // With showSeconds 10 and fadeSeconds 2, the hints are opaque until 8 and half faded at 9. A
    // fadeSeconds of 0 keeps them opaque to the end and avoids the division.
    const float fade =
        fadeSeconds > 0.f ? std::clamp((showSeconds - t) / fadeSeconds, 0.f, 1.f) : 1.f;
    const float W = screenWidth(), H = screenHeight();
    const platform::ScreenLayout L(world().screen());
    // A smaller side of 720 and a divisor of 36 give size 20, hence a line of 26 and a pad of 16.
    // The lower bounds keep the text at 8 or more and the divisor above 0.
    const int size =
        std::max(8, static_cast<int>(std::min(L.W(), L.H())) / std::max(1, fontDivisor));
    caption_.fontSize = keys_.fontSize = size;
    const float line = 1.3f * static_cast<float>(size), pad = 0.8f * static_cast<float>(size);
    VirtualControls* vc = virtualControls();
    const platform::InputKind kind = input().inputKind();

    // Over its button and pointing down at it; the tilt's in the middle of the lower edge,
    // above the row of the missile buttons, where it hides none of the view ahead.
    std::vector<const Hint*> atZones;
    // Runs in step with atZones and panels: one index means the same hint in all three. atZones
    // points into hints_, so refresh must not run again before the drawing is done.
    std::vector<Vec4> zones;
    std::vector<Rect> panels;
    const Hint* tilt = nullptr;
    auto panelFor = [&](const Hint& h) {
        const std::vector<std::string> lines = h.controls(kind);
        float width = Gui::calcSize(h.caption, caption_).x;
        for (const std::string& c : lines) width = std::max(width, Gui::calcSize(c, keys_).x);
        // One line for the caption and one for each control: with a line of 26 and a pad of 16,
        // two controls make 3 * 26 + 16 = 94.
        return Vec2(width + 2.5f * pad, line * static_cast<float>(1 + lines.size()) + pad);
    };
    for (const Hint& h : hints_) {
        if (h.zone.empty()) {
            tilt = &h;
            continue;
        }
        Vec4 zone{0.f};
        // Without virtual controls, or for a zone they cannot place, the hint is left out; the
        // tilt hint, taken aside above, does not depend on them.
        if (!vc || !vc->zone(h.zone, static_cast<int>(W), static_cast<int>(H), zone)) continue;
        // Over the button the player sees, which may reach above its touch zone.
        if (const auto c = drawnControl(h.zone)) {
            const Rect d = ControlLayout::Drawn(*c, world().screen());
            zone = {d.x, d.y, d.width, d.height};
        }
        const Vec2 size2 = panelFor(h);
        atZones.push_back(&h);
        zones.push_back(zone);
        // Centred over the button; the 0.9 line left below the panel is the height of the pointer
        // drawn there later.
        panels.push_back({zone.x + 0.5f * zone.z - 0.5f * size2.x, zone.y - size2.y - 0.9f * line,
                          size2.x, size2.y});
    }
    // Moves the panels but not `zones`, from which the pointers are drawn, so a pointer stays over
    // its button when its panel shifts.
    spread(panels, W);

    // Kept so that the fade, set for everything drawn here, does not carry over to later GUI
    // drawing.
    const Color before = Gui::color();
    Gui::setColor({1.f, 1.f, 1.f, fade});
    Gui::pushId("hints");
    auto draw = [&](const Hint& h, const Rect& r) {
        Gui::box(r, "", panel_);
        Gui::label({r.x, r.y + 0.5f * pad, r.width, line}, h.caption, caption_);
        const std::vector<std::string> lines = h.controls(kind);
        std::string all;
        for (size_t i = 0; i < lines.size(); ++i) {
            Gui::label({r.x, r.y + 0.5f * pad + line * static_cast<float>(i + 1), r.width, line},
                       lines[i], keys_);
            all += (i ? " / " : "") + lines[i];
        }
        // Records what was drawn as one string, such as "Fly: W / A" for a caption "Fly" with the
        // controls W and A.
        shown.push_back(lines.empty() ? h.caption : h.caption + ": " + all);
    };
    for (size_t i = 0; i < atZones.size(); ++i) {
        draw(*atZones[i], panels[i]);
        const Vec4& z = zones[i];
        Gui::drawTexture(
            {z.x + 0.5f * z.z - 0.6f * line, z.y - 0.9f * line, 1.2f * line, 0.9f * line},
            pointer_);
    }
    if (tilt) {
        // Placed after spread, because the overlap test below needs the final positions of the
        // other panels.
        const Vec2 s2 = panelFor(*tilt);
        const float row = ControlLayout::Drawn(ControlLayout::Missile, world().screen()).y;
        Rect r{0.5f * (W - s2.x), row - s2.y - 0.9f * line, s2.x, s2.y};
        // On a narrow screen the buttons' panels reach the middle: the tilt's goes on top.
        for (const Rect& p : panels)
            if (r.x < p.x + p.width && p.x < r.x + r.width && r.y < p.y + p.height &&
                p.y < r.y + r.height)
                r.y = std::min(r.y, p.y - r.height - 0.3f * line);
        draw(*tilt, r);
    }
    Gui::popId();
    Gui::setColor(before);
}
