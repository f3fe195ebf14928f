/*
 * Draws a full-screen notice while the screen is upright and tells the caller so. Draw returns
 * true when the caller should leave out its own screen, and false without drawing anything
 * otherwise. Callers that must act before drawing, such as pausing, can ask Wanted first.
 */
#include "game/menus/TurnPhoneCard.h"

#include <algorithm>

#include "game/text/Strings.h"
#include "platform/gui/ScreenLayout.h"

bool TurnPhoneCard::Wanted(const Screen& screen) {
    // A square screen does not count as upright.
    return screen.height > screen.width;
}

bool TurnPhoneCard::Draw(World& world) {
    const Screen& screen = world.screen();
    if (!Wanted(screen)) return false;
    const platform::ScreenLayout L(screen);
    if (auto* res = world.service<Resources>())
        Gui::drawTexture(L.cover(), res->texture("GamePlay/dialog_bg"),
                         platform::ScaleMode::ScaleAndCrop);
    // Across the safe area's middle, sized by its width.
    const Rect safe = L.safeArea();
    GuiStyle title;
    title.font = AssetRef(AssetKind::Font, "DejaVuSans-Bold");
    title.alignment = platform::TextAnchor::MiddleCenter;
    title.wordWrap = true;
    // A safe width of 700 gives a title of 50 and a line of 26; below 168 and 260 the minimum
    // sizes take over.
    title.fontSize = std::max(12, static_cast<int>(safe.width / 14.f));
    title.normal.textColor = Color(0.929f, 0.769f, 0.322f, 1.f);  // the interface's gold
    GuiStyle line = title;
    line.fontSize = std::max(10, static_cast<int>(safe.width / 26.f));
    line.normal.textColor = Color(0.953f, 0.965f, 0.973f, 1.f);
    // The title's box ends at the middle and the line's begins there, so they do not overlap.
    const float middle = safe.y + 0.5f * safe.height,
                tall = 2.5f * static_cast<float>(title.fontSize);
    Gui::label({safe.x + 0.05f * safe.width, middle - tall, 0.9f * safe.width, tall},
               Strings::Text(kTitle), title);
    Gui::label({safe.x + 0.05f * safe.width, middle, 0.9f * safe.width,
                2.f * static_cast<float>(line.fontSize)},
               Strings::Text(kLine), line);
    return true;
}
