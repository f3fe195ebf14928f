/*
 * Draws the display page row by row (fullscreen, vsync, frame rate cap, render scale, smoothing,
 * language) and writes the player's choices into the PlayerSettings it is given. Drawing and
 * reacting share one call: a press changes the value at once and then calls onChanged, so the
 * owner can save. Fullscreen also goes straight to the host, and a new language makes the texts be
 * read again. Pictures and styles are loaded once, while font sizes and positions are worked out
 * on each pass.
 */
#include "game/settings/DisplayPage.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/data/AppLevelData.h"
#include "game/settings/SettingsLook.h"
#include "game/text/Strings.h"
#include "platform/app/Host.h"
#include "platform/assets/Resources.h"
#include "platform/gui/Gui.h"
#include "platform/gui/ScreenLayout.h"
#include "platform/input/PadBindings.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

const Color &kGold = SettingsLook::kGold, &kSteel = SettingsLook::kSteel;

}  // namespace

// Steps through the available languages in a ring, with the system's choice as the first entry.
// Without a Resources service there is no list to offer, and the row is left out.
void DisplayPage::languageRow(World& world, MenuFocus& focus, float middle, float y, float U,
                              PlayerSettings& values, const RowLabel& rowLabel) {
    Resources* res = world.service<Resources>();
    if (!res) return;
    const std::string& setting = values.language;
    std::vector<std::string> choices = Strings::Available(res->root());
    choices.insert(choices.begin(), "");  // the system's
    auto at = std::find(choices.begin(), choices.end(), setting);
    // A saved language that is not in the list counts as the first entry, so the buttons still
    // have a place to step from.
    if (at == choices.end()) at = choices.begin();
    rowLabel(
        Strings::Text("display.language"),
        Strings::Text(setting.empty() ? "display.language.system" : "display.language.chosen"));
    const ScreenLayout L(world.screen());
    const float side = 0.04f * U;
    const long count = static_cast<long>(choices.size());
    // The buttons only note the direction; the change waits until the row's label is drawn too.
    long step = 0;
    if (focus.button("language-", L.finger({middle - 0.16f * U, y, side, side}), minus_)) step = -1;
    if (focus.button("language+", L.finger({middle + 0.12f * U, y, side, side}), plus_)) step = 1;
    // Shows the language in use and not the setting, so a player who follows the system still sees
    // which one that is.
    Gui::label({middle - 0.11f * U, y, 0.22f * U, side},
               Strings::NameOf(res->root(), Strings::Language()), words_);
    if (step == 0) return;
    if (onClick) onClick();
    // Adding count keeps the sum from going negative, as % would then give a negative index. With
    // 4 choices, minus at 0 gives (0 - 1 + 4) % 4 = 3, and plus at 3 gives 8 % 4 = 0... back to
    // the first when reduced by the ring.
    const long next = ((at - choices.begin()) + step + count) % count;
    values.language = choices[static_cast<size_t>(next)];
    if (onChanged) onChanged();  // saved before the texts are read again
    Strings::Choose(world);
}

// The flag is set before anything is loaded, so the textures are looked up a single time for the
// life of the page.
void DisplayPage::load(World& world) {
    if (loaded_) return;
    loaded_ = true;
    if (Resources* res = world.service<Resources>()) {
        switchOn_ = res->texture("Settings/switch_on");
        switchOff_ = res->texture("Settings/switch_off");
        SettingsLook::Pictures(*res, minus_, "Settings/minus");
        SettingsLook::Pictures(*res, plus_, "Settings/plus");
    }
    text_ = SettingsLook::Words(kGold);
    text_.alignment = TextAnchor::MiddleLeft;
    choice_ = SettingsLook::Plain();
    chosen_ = SettingsLook::Lit();
    words_ = SettingsLook::Words(SettingsLook::kWhite);
    chosenWords_ = SettingsLook::Words(SettingsLook::kInk);
}

void DisplayPage::Draw(World& world, MenuFocus& focus, const Rect& P, float U,
                       PlayerSettings& values) {
    load(world);
    Host* host = world.service<Host>();
    focus.defaultFocus = "fullscreen";
    // Rows as on the settings page; what is pressed at least a finger big.
    const ScreenLayout L(world.screen());
    // Controls are placed around `middle`: a minus button starts at 0.54 - 0.16 = 0.38 U and a
    // plus button at 0.54 + 0.12 = 0.66 U, with the value's label between them.
    const float labelX = P.x + 0.05f * U, middle = P.x + 0.54f * U, rowH = 0.05f * U;
    float y = P.y + 0.085f * U;
    text_.fontSize = AppLevelData::FrameFontSize(32, world.screen());
    words_.fontSize = chosenWords_.fontSize = AppLevelData::FrameFontSize(44, world.screen());
    const int small = AppLevelData::FrameFontSize(52, world.screen());
    // Captures y by reference, so each call writes at the current row. Word and note share text_,
    // which is why size and colour are set anew before each label.
    auto rowLabel = [&](const std::string& word, const std::string& note) {
        text_.normal.textColor = kGold;
        text_.fontSize = AppLevelData::FrameFontSize(32, world.screen());
        Gui::label({labelX, y - 0.004f * U, 0.32f * U, 0.028f * U}, word, text_);
        text_.normal.textColor = kSteel;
        text_.fontSize = small;
        Gui::label({labelX, y + 0.022f * U, 0.34f * U, 0.02f * U}, note, text_);
    };
    // One style serves all the switches, so its picture is set right before each is drawn. Hover
    // and active get the same picture, or the switch would show another state under the pointer.
    auto toggle = [&](const char* id, bool on) {
        switch_.normal.background = switch_.hover.background = switch_.active.background =
            on ? switchOn_ : switchOff_;
        const bool pressed = focus.button(
            id, L.finger({middle - 0.045f * U, y + 0.0025f * U, 0.09f * U, 0.035f * U}), switch_);
        if (pressed && onClick) onClick();
        return pressed;
    };
    auto changed = [&] {
        if (onChanged) onChanged();
    };

    // The host's real state wins over the saved value, which is used only in a world without a
    // host.
    const bool full = host ? host->fullscreen() : values.fullscreen;
    // The note names the fullscreen key the player chose.
    std::string keyWords;
    if (const platform::PadBindings* b = world.service<platform::PadBindings>())
        for (platform::Key k : b->keysOf("fullscreen"))
            keyWords += (keyWords.empty() ? "" : ", ") +
                        (host ? host->keyLabel(k) : std::string(platform::keyName(k)));
    rowLabel(Strings::Text("display.fullscreen"),
             Strings::Text("display.fullscreen.note",
                           {{"keys", keyWords.empty() ? std::string("Alt+Return") : keyWords}}));
    if (toggle("fullscreen", full)) {
        // Flips the state that was shown, not the stored one: with a stored true but a windowed
        // host, the press asks for fullscreen.
        values.fullscreen = !full;
        if (host) host->setFullscreen(values.fullscreen);
        changed();
    }
    y += rowH;
    rowLabel(Strings::Text("display.vsync"),
             Strings::Text(values.vsync ? "display.vsync.on" : "display.vsync.off"));
    if (toggle("vsync", values.vsync)) {
        values.vsync = !values.vsync;
        changed();
    }
    y += rowH;
    rowLabel(Strings::Text("display.frameRate"), Strings::Text("display.frameRate.note"));
    // One button per cap, 0.11 U apart: the one at i = 2 starts at 0.38 + 0.22 = 0.60 U. The id is
    // made from the cap's value, so the values in kFrameCaps must differ from one another.
    for (size_t i = 0; i < std::size(kFrameCaps); ++i) {
        const int cap = kFrameCaps[i];
        const Rect r = L.finger({middle - 0.16f * U + static_cast<float>(i) * 0.11f * U,
                                 y - 0.0025f * U, 0.1f * U, 0.04f * U});
        const bool on = values.frameCap == cap;
        const std::string id = "cap" + std::to_string(cap);
        const bool pressed = focus.button(id, r, on ? chosen_ : choice_);
        // A cap of 0 stands for no limit and is shown as a word instead of a number.
        Gui::label(r, cap ? std::to_string(cap) : Strings::Text("display.frameRate.none"),
                   on ? chosenWords_ : words_);
        if (pressed) {
            if (onClick) onClick();
            values.frameCap = cap;
            changed();
        }
    }
    y += rowH;
    rowLabel(Strings::Text("display.scale"), Strings::Text("display.scale.note"));
    const float side = 0.04f * U;
    // Kept to compare with the rounded and clamped result, so plus at 100 % changes nothing and
    // reports nothing. A stored value between the tenths, such as 0.97, becomes 1.0 here and is
    // reported even without a press.
    const float scaleBefore = values.renderScale;
    if (focus.button("scale-", L.finger({middle - 0.16f * U, y, side, side}), minus_)) {
        if (onClick) onClick();
        values.renderScale -= kScaleStep;
    }
    if (focus.button("scale+", L.finger({middle + 0.12f * U, y, side, side}), plus_)) {
        if (onClick) onClick();
        values.renderScale += kScaleStep;
    }
    // Whole tenths, within the range.
    values.renderScale = std::clamp(std::round(values.renderScale * 10.f) / 10.f,
                                    PlayerSettings::kMinRenderScale, 1.f);
    if (values.renderScale != scaleBefore) changed();
    Gui::label({middle - 0.11f * U, y, 0.22f * U, side},
               std::to_string(static_cast<int>(std::lround(values.renderScale * 100.f))) + " %",
               words_);
    y += rowH;
    const bool canSmooth = host && host->antiAliasingAvailable();
    rowLabel(Strings::Text("display.smooth"),
             Strings::Text(canSmooth ? "display.smooth.on" : "display.smooth.none"));
    // Where the host offers no smoothing, the switch is not drawn and the stored choice stays as
    // it was; the row then shows only its note.
    if (canSmooth && toggle("smooth", values.antiAliasing)) {
        values.antiAliasing = !values.antiAliasing;
        changed();
    }
    y += rowH;
    // Drawn last because it may swap the texts: the rows above have then all been written in the
    // same language for this pass.
    languageRow(world, focus, middle, y, U, values, rowLabel);
}
