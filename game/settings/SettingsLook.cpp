/*
 * Builds the colours and button styles that the settings pages share. Plain, Lit and Words each
 * return a fresh style for the page to keep and adjust, while Pictures changes just the three
 * backgrounds of a style the caller owns.
 */
#include "game/settings/SettingsLook.h"

#include "platform/assets/Resources.h"

using namespace platform;

const Color SettingsLook::kGold{0.93f, 0.77f, 0.32f, 1.f};
const Color SettingsLook::kWhite{0.953f, 0.965f, 0.973f, 1.f};
const Color SettingsLook::kSteel{0.435f, 0.549f, 0.612f, 1.f};
const Color SettingsLook::kInk{0.05f, 0.09f, 0.125f, 1.f};

void SettingsLook::Pictures(Resources& res, GuiStyle& style, const std::string& stem) {
    style.normal.background = res.texture(stem + "_off");
    style.hover.background = res.texture(stem + "_on");
    style.active.background = res.texture(stem + "_on");
}

GuiStyle SettingsLook::Plain() {
    GuiStyle s;
    s.normal.fill = Color(0.08f, 0.13f, 0.17f, 0.85f);
    s.hover.fill = Color(0.16f, 0.24f, 0.3f, 0.95f);
    s.active.fill = Color(0.24f, 0.34f, 0.4f, 1.f);
    return s;
}

GuiStyle SettingsLook::Lit() {
    GuiStyle s;
    s.normal.fill = s.hover.fill = s.active.fill = kGold;
    return s;
}

// Sets no fill and no font size: SettingsScreen draws these words over a Plain button, after
// setting a size from the screen.
GuiStyle SettingsLook::Words(const Color& colour) {
    GuiStyle s;
    s.font = AssetRef(AssetKind::Font, "DejaVuSans-Bold");
    s.alignment = TextAnchor::MiddleCenter;
    s.normal.textColor = s.hover.textColor = s.active.textColor = colour;
    return s;
}
