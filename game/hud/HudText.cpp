/*
 * Draws a line twice, the offset shadow before the text that covers it; the shadow's opacity is
 * 0.7 of the text's.
 */
#include "game/hud/HudText.h"

#include <algorithm>

void HudText::Shadowed(const Rect& r, const std::string& text, const GuiStyle& style) {
    GuiStyle shadow = style;
    shadow.normal.textColor = {0.f, 0.f, 0.f, 0.7f * style.normal.textColor.a};
    const float off = std::max(1.f, 0.08f * static_cast<float>(style.effectiveFontSize()));
    Gui::label({r.x + off, r.y + off, r.width, r.height}, text, shadow);
    Gui::label(r, text, style);
}
