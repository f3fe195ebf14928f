#include "game/settings/SettingsScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/data/AppLevelData.h"
#include "game/settings/SettingsLook.h"
#include "game/text/Strings.h"
#include "platform/app/Host.h"
#include "platform/assets/Resources.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiNotice.h"
#include "platform/gui/ScreenLayout.h"
#include "platform/input/Input.h"
#include "platform/input/PadBindings.h"
#include "platform/prefs/Settings.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

const Color &kGold = SettingsLook::kGold, &kWhite = SettingsLook::kWhite,
            &kSteel = SettingsLook::kSteel;

void looks(Resources& res, GuiStyle& style, const std::string& stem) {
    SettingsLook::Pictures(res, style, stem);
}

// The panel: 0.76 W wide and 0.5 W high in the middle of the screen (W x H), as the
// mission dialogs are laid out by the width; its pieces are written in units of `U`, the
// width the panel is laid out for (W, or more where its switches would be under a finger).
Rect panelRect(float W, float H, float U) {
    return {0.5f * W - 0.38f * U, 0.5f * H - 0.25f * U, 0.76f * U, 0.5f * U};
}

// The width the panel's pieces are written in: the screen's 16:9 frame's (ScreenLayout),
// grown where the switches, its smallest buttons (0.035 of it), would be under a finger.
float frameWidth(World& world) {
    return platform::ScreenLayout(world.screen()).panelWidth(0.035f, {0.76f, 0.5f});
}

// A button of the panel, at least a finger big.
Rect finger(World& world, const Rect& r) {
    return platform::ScreenLayout(world.screen()).finger(r);
}

std::string percent(float v) {
    return std::to_string(static_cast<int>(std::lround(v * 100.f))) + " %";
}

std::string times(float v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "x %.2f", static_cast<double>(v));
    return buf;
}

// Values land on whole steps from the low end, so that minus then plus comes back exactly.
float snap(float v, float low, float high, float step) {
    // With low 0, high 1 and step 0.1, 0.47 is 4.7 steps and becomes 0.5. The clamp holds a press
    // past either end at that end.
    return std::clamp(low + std::round((v - low) / step) * step, low, high);
}

}  // namespace

void SettingsScreen::load(World& world) {
    if (loaded_) return;
    loaded_ = true;
    Resources* res = world.service<Resources>();
    if (!res) return;
    backdrop_ = res->texture("GamePlay/dialog_bg");
    panel_ = res->texture("Settings/panel");
    title_ = res->texture("Settings/title");
    controlsTitle_ = res->texture("Settings/controls_title");
    barTrack_ = res->texture("Settings/bar_track");
    barFill_ = res->texture("Settings/bar_fill");
    switchOn_ = res->texture("Settings/switch_on");
    switchOff_ = res->texture("Settings/switch_off");
    looks(*res, minus_, "Settings/minus");
    looks(*res, plus_, "Settings/plus");
    looks(*res, calibrate_, "Settings/calibrate");
    looks(*res, controls_, "Settings/controls");
    looks(*res, back_, "SelectionMenu/back");
    text_.font = AssetRef(AssetKind::Font, "DejaVuSans-Bold");
    text_.alignment = TextAnchor::MiddleLeft;
    display_ = SettingsLook::Plain();
    displayWords_ = SettingsLook::Words(kWhite);
}

// Reads the stored values anew on each opening. Without a Settings service values_ keeps what it
// held.
void SettingsScreen::Open(World& world) {
    load(world);
    if (Settings* s = world.service<Settings>()) values_ = PlayerSettings::read(*s);
    page_ = Page::Settings;
    unsaved_ = false;
}

void SettingsScreen::Close(World& world) {
    if (unsaved_) changed(world, true);
    controlsPage_.Close();
    page_ = Page::Closed;
}

void SettingsScreen::Back(World& world) {
    if (page_ == Page::Controls && controlsPage_.Back(world)) return;
    if (page_ == Page::Controls || page_ == Page::Display)
        page_ = Page::Settings;
    else
        Close(world);
}

void SettingsScreen::changed(World& world, bool saveNow) {
    // F11 may have changed the window since the screen opened: what is saved is the window.
    if (const Host* host = world.service<Host>(); host && !host->headless())
        values_.fullscreen = host->fullscreen();
    values_.apply(world);
    unsaved_ = true;
    if (!saveNow) return;
    if (Settings* s = world.service<Settings>()) {
        values_.write(*s);
        s->save();
    }
    unsaved_ = false;
}

void SettingsScreen::calibrate(World& world) {
    // "The hold the player likes" is whatever the device reads right now, before any
    // calibration of ours.
    const Vec3 raw = world.input().rawAcceleration();
    GuiNotice* note = world.service<GuiNotice>();
    const float now = world.time().unscaledTime;
    if (raw == Vec3(0.f)) {
        if (note) note->show(Strings::Text("settings.calibrate.none"), now);
        return;
    }
    values_.tiltNeutral = raw;
    changed(world, true);
    if (onCalibrated) onCalibrated();
    if (note) note->show(Strings::Text("settings.calibrate.done"), now);
}

// Sets the colour alone; font size and alignment are whatever the caller left in text_.
void SettingsScreen::label(const Rect& r, const std::string& text, const Color& colour) {
    text_.normal.textColor = colour;
    Gui::label(r, text, text_);
}

bool SettingsScreen::gauge(World& world, MenuFocus& focus, const std::string& id, const Rect& at,
                           float& value, float low, float high, float step,
                           const std::string& shown) {
    const float W = frameWidth(world);
    const float side = 0.04f * W;
    const float before = value;
    if (focus.button(id + "-", finger(world, {at.x, at.y, side, side}), minus_)) {
        if (onClick) onClick();
        value = snap(value - step, low, high, step);
    }
    const Rect bar{at.x + 0.05f * W, at.y + 0.005f * W, 0.22f * W, 0.03f * W};
    Gui::drawTexture(bar, barTrack_);
    const float frac = high > low ? (value - low) / (high - low) : 0.f;
    if (frac > 0.f) {
        // The fill is the whole gauge's picture, cut at the value.
        Gui::beginGroup({bar.x, bar.y, bar.width * frac, bar.height});
        Gui::drawTexture({0.f, 0.f, bar.width, bar.height}, barFill_);
        Gui::endGroup();
    }
    // The bars make the middle column the keys move up and down in; left and right of a
    // bar are its minus and plus.
    focus.target(id, bar);
    if (focus.isFocused(id)) {
        // The focus's gold frame, as the buttons show it.
        GuiStyle frame;
        frame.normal.fill = kGold;
        const float t = std::max(2.f, std::round(W * 0.003f));
        Gui::box({bar.x - t, bar.y - t, bar.width + 2 * t, t}, "", frame);
        Gui::box({bar.x - t, bar.yMax(), bar.width + 2 * t, t}, "", frame);
        Gui::box({bar.x - t, bar.y, t, bar.height}, "", frame);
        Gui::box({bar.xMax(), bar.y, t, bar.height}, "", frame);
    }
    // A finger or the mouse on the bar sets the value where it is.
    Gui::pushId(id);
    if (Gui::repeatButton(platform::ScreenLayout(world.screen()).touchArea(bar), "", bare_)) {
        const Vec2 p = world.input().pointerPosition();
        const float x = std::clamp((p.x - bar.x) / bar.width, 0.f, 1.f);
        const float v = snap(low + x * (high - low), low, high, step);
        if (v != value) {
            value = v;
            changed(world, false);
        }
    }
    Gui::popId();
    text_.alignment = TextAnchor::MiddleCenter;
    text_.fontSize = AppLevelData::FrameFontSize(40, world.screen());
    label(bar, shown,
          value > low + 0.45f * (high - low) ? Color(0.05f, 0.09f, 0.125f, 1.f) : kWhite);
    text_.alignment = TextAnchor::MiddleLeft;
    if (focus.button(id + "+", finger(world, {at.x + 0.28f * W, at.y, side, side}), plus_)) {
        if (onClick) onClick();
        value = snap(value + step, low, high, step);
    }
    return value != before;
}

bool SettingsScreen::toggle(MenuFocus& focus, const std::string& id, const Rect& at, bool& value) {
    switchStyle_.normal.background = switchStyle_.hover.background =
        switchStyle_.active.background = value ? switchOn_ : switchOff_;
    if (!focus.button(id, at, switchStyle_)) return false;
    if (onClick) onClick();
    value = !value;
    return true;
}

void SettingsScreen::Draw(World& world, MenuFocus& focus) {
    if (page_ == Page::Closed) return;
    const platform::ScreenLayout L(world.screen());
    const float W = frameWidth(world);
    // The panel is one piece in the middle; its insides are placed from its corner.
    const Rect P = L.place(panelRect(L.W(), L.H(), W));
    Gui::pushId("settings");
    Gui::drawTexture(L.cover(), backdrop_, platform::ScaleMode::ScaleAndCrop);
    Gui::drawTexture(P, panel_);
    if (page_ == Page::Display) {
        text_.alignment = TextAnchor::MiddleCenter;
        text_.fontSize = AppLevelData::FrameFontSize(22, world.screen());
        label({P.x + 0.08f * W, P.y + 0.03f * W, 0.6f * W, 0.038f * W},
              Strings::Text("settings.display.title"), kWhite);
        text_.alignment = TextAnchor::MiddleLeft;
    } else {
        Gui::drawTexture({P.x + 0.08f * W, P.y + 0.035f * W, 0.6f * W, 0.028f * W},
                         page_ == Page::Settings ? title_ : controlsTitle_);
    }
    if (page_ == Page::Settings)
        settingsPage(world, focus, P);
    else if (page_ == Page::Controls)
        controlsPage(world, focus, P);
    else
        displayPage(world, focus, P);
    if (focus.button(page_ == Page::Settings ? "close" : "done",
                     finger(world, {P.x + 0.33f * W, P.y + 0.44f * W, 0.1f * W, 0.038f * W}),
                     back_)) {
        if (onClick) onClick();
        Back(world);
    }
    Gui::popId();
}

void SettingsScreen::settingsPage(World& world, MenuFocus& focus, const Rect& P) {
    const float W = frameWidth(world);
    focus.defaultFocus = "sensitivity";
    const float labelX = P.x + 0.05f * W, controlX = P.x + 0.38f * W, rowH = 0.05f * W;
    // Switches and wide buttons sit on the middle of the gauges, one column for the keys.
    const float middle = controlX + 0.16f * W;
    float y = P.y + 0.085f * W;
    const int big = AppLevelData::FrameFontSize(32, world.screen()),
              small = AppLevelData::FrameFontSize(52, world.screen());
    auto rowLabel = [&](const std::string& text, const std::string& note) {
        text_.fontSize = big;
        if (note.empty()) {
            label({labelX, y, 0.32f * W, 0.04f * W}, text, kGold);
            return;
        }
        label({labelX, y - 0.004f * W, 0.32f * W, 0.028f * W}, text, kGold);
        text_.fontSize = small;
        label({labelX, y + 0.022f * W, 0.34f * W, 0.02f * W}, note, kSteel);
    };

    rowLabel(Strings::Text("settings.sensitivity"), "");
    if (gauge(world, focus, "sensitivity", {controlX, y, 0.32f * W, 0.04f * W},
              values_.tiltSensitivity, TiltCalibration::kMinSensitivity,
              TiltCalibration::kMaxSensitivity, kSensitivityStep, times(values_.tiltSensitivity)))
        changed(world, true);
    y += rowH;
    rowLabel(Strings::Text("settings.invert"),
             Strings::Text(values_.invertClimb ? "settings.invert.on" : "settings.invert.off"));
    if (toggle(focus, "invert",
               finger(world, {middle - 0.045f * W, y + 0.0025f * W, 0.09f * W, 0.035f * W}),
               values_.invertClimb))
        changed(world, true);
    y += rowH;
    rowLabel(Strings::Text("settings.calibrate"), Strings::Text("settings.calibrate.note"));
    if (focus.button("calibrate",
                     finger(world, {middle - 0.1f * W, y - 0.0025f * W, 0.2f * W, 0.045f * W}),
                     calibrate_)) {
        if (onClick) onClick();
        calibrate(world);
    }
    y += rowH;
    rowLabel(Strings::Text("settings.effects"), "");
    if (gauge(world, focus, "effects", {controlX, y, 0.32f * W, 0.04f * W}, values_.effectsVolume,
              0.f, 1.f, kVolumeStep, percent(values_.effectsVolume)))
        changed(world, true);
    y += rowH;
    rowLabel(Strings::Text("settings.music"), "");
    if (gauge(world, focus, "music", {controlX, y, 0.32f * W, 0.04f * W}, values_.musicVolume, 0.f,
              1.f, kVolumeStep, percent(values_.musicVolume)))
        changed(world, true);
    y += rowH;
    // The aids of a mission side by side, each switch under its word: the first
    // mission's hints in the middle, the target brackets left of them, the convoy clock
    // right.
    rowLabel(Strings::Text("settings.aids"), Strings::Text("settings.aids.note"));
    struct Aid {
        const char* id;
        const char* word;
        float dx;
        bool* value;
    };
    const Aid aids[] = {
        {"brackets", TextId("settings.aids.brackets"), -0.115f, &values_.targetBrackets},
        {"hints", TextId("settings.aids.hints"), 0.f, &values_.controlHints},
        {"clock", TextId("settings.aids.clock"), 0.115f, &values_.convoyClock}};
    // Switches grown to a finger move apart so that they stay apart.
    const float grown = finger(world, {0.f, 0.f, 0.09f * W, 0.035f * W}).width;
    const float spread = std::max(1.f, (grown + 0.02f * W) / (0.115f * W));
    for (const Aid& a : aids) {
        const float x = middle + a.dx * W * spread;
        text_.fontSize = small;
        text_.alignment = TextAnchor::MiddleCenter;
        label({x - 0.06f * W, y - 0.0115f * W, 0.12f * W, 0.013f * W}, Strings::Text(a.word),
              kSteel);
        text_.alignment = TextAnchor::MiddleLeft;
        if (toggle(focus, a.id,
                   finger(world, {x - 0.045f * W, y + 0.0025f * W, 0.09f * W, 0.035f * W}),
                   *a.value))
            changed(world, true);
    }
    y += rowH;
    rowLabel(Strings::Text("settings.pages"), Strings::Text("settings.pages.note"));
    if (focus.button("controls",
                     finger(world, {middle - 0.1f * W, y - 0.0025f * W, 0.2f * W, 0.045f * W}),
                     controls_)) {
        if (onClick) onClick();
        page_ = Page::Controls;
    }
    // Beside the controls, in the panel's last tenth.
    const Rect display = finger(world, {middle + 0.11f * W, y - 0.0025f * W, 0.1f * W, 0.045f * W});
    displayWords_.fontSize = small;
    const bool displayPressed = focus.button("display", display, display_);
    Gui::label(display, Strings::Text("settings.display"), displayWords_);
    if (displayPressed) {
        if (onClick) onClick();
        page_ = Page::Display;
    }
}

void SettingsScreen::displayPage(World& world, MenuFocus& focus, const Rect& P) {
    displayPage_.onClick = onClick;
    displayPage_.onChanged = [this, &world] { changed(world, true); };
    displayPage_.Draw(world, focus, P, frameWidth(world), values_);
}

void SettingsScreen::controlsPage(World& world, MenuFocus& focus, const Rect& P) {
    controlsPage_.onClick = onClick;
    controlsPage_.Draw(world, focus, P, frameWidth(world));
}
