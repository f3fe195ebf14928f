/*
 * Keeps one timed note and paints it as a rimmed box, centred low on the screen. show() stores the
 * text with the moment it ends, and paint() asks text(now) whether anything is left to draw, so
 * both need times from the same clock.
 */
#include "platform/gui/GuiNotice.h"

#include <algorithm>

#include "platform/gui/GuiContext.h"
#include "platform/gui/GuiStyle.h"

namespace platform {

void GuiNotice::show(const std::string& text, float now, float seconds) {
    text_ = text;
    until_ = now + std::max(0.f, seconds);
}

void GuiNotice::paint(GuiContext& gui, Vec2 screen, float now) const {
    const std::string t = text(now);
    if (t.empty()) return;
    // The interface's ink and gold, so the note looks like part of whichever screen it is on.
    GuiStyle s;
    // One thirtieth of the shorter screen side, but at least 12: a 1280 by 720 screen gives 24.
    s.fontSize = std::max(12, static_cast<int>(std::min(screen.x, screen.y) / 30.f));
    s.alignment = TextAnchor::MiddleCenter;
    s.normal.fill = Color(0.05f, 0.094f, 0.125f, 0.9f);
    s.normal.textColor = Color(0.953f, 0.965f, 0.973f, 1.f);
    const Vec2 size = gui.calcSize(GuiContent(t), s);
    const float pad = static_cast<float>(s.fontSize);
    const float w = std::min(screen.x * 0.9f, size.x + 2.f * pad), h = size.y + pad;
    const Rect box{(screen.x - w) * 0.5f, screen.y * 0.86f - h * 0.5f, w, h};
    GuiStyle rim;
    rim.normal.fill = Color(0.929f, 0.769f, 0.322f, 1.f);
    const float r = std::max(2.f, pad * 0.12f);
    // The rim is a larger filled box, so it has to be drawn before the note that lies on it.
    gui.box({box.x - r, box.y - r, box.width + 2 * r, box.height + 2 * r}, GuiContent(), rim);
    gui.box(box, GuiContent(t), s);
}

}  // namespace platform
