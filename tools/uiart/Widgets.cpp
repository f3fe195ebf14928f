/*
 * Builds buttons, panels and tiles from the primitives of Draw.h and the constants of Style.h,
 * sized from the canvas of the Svg passed in. iconButton first lets buttonFace paint the face,
 * then places icon and word inside the Area it returns, so the content follows the face when it
 * sinks. The two colour functions keep the content readable on either face.
 */
#include "uiart/Widgets.h"

#include <algorithm>

#include "uiart/Style.h"

namespace uiart {

Area buttonFace(Svg& svg, const ButtonLook& look) {
    using namespace style;
    const double w = svg.width(), h = svg.height();
    // The factor is held at 0.5 or more below: a shorter side of 160 or more gets a rim of 6, 80
    // gets 3, and 40 still gets 3.
    const double scale = std::min(1.0, std::min(w, h) / 160);  // small buttons get finer rims
    const double rim = kStroke * std::max(0.5, scale), press = kPress * std::max(0.5, scale);
    const double r = kRadius * std::max(0.5, scale);
    // The height leaves room for the press, so the face moves without changing size. On a
    // 160-pixel canvas it is 146 high and starts at 3, or at 11 when pressed; its lower rim then
    // ends exactly at 160.
    const double faceH = h - rim - press, x = rim / 2, y = rim / 2 + (look.pressed ? press : 0);
    const double opacity = look.overWorld ? kHudOpacity : 1.0;
    // The shadow lies where the pressed face would be, and is painted first so that the face
    // covers all but its lower strip.
    if (!look.pressed)
        box(svg, x, rim / 2 + press, w - rim, faceH, r, kInk, "none", 0, "fill-opacity=\"0.7\"");
    const std::string fill = look.pressed ? vertical(svg, kGold, kGoldDeep, opacity, opacity)
                                          : vertical(svg, kPanelLight, kPanel, opacity, opacity);
    box(svg, x, y, w - rim, faceH, r, fill, look.pressed ? kWhite : kGold, rim);
    if (look.pressed) {
        // The lip of the well the face sank into.
        box(svg, x + rim, y + rim * 0.9, w - 3 * rim, faceH * 0.18, r * 0.6, kInk, "none", 0,
            "fill-opacity=\"0.18\"");
    } else {
        box(svg, x + rim * 1.5, y + rim * 1.2, w - 4 * rim, faceH * 0.16, r * 0.6, kWhite, "none",
            0, "fill-opacity=\"0.08\"");
    }
    // A 160 x 160 canvas leaves 142 x 134 at (9, 9), or at (9, 17) when pressed.
    return {x + rim, y + rim, w - 3 * rim, faceH - 2 * rim};
}

std::string iconColour(const ButtonLook& look) {
    // The pressed face is gold, so the accent gives way to the dark ink.
    if (look.pressed) return style::kInk;
    return look.accent.empty() ? style::kGold : look.accent;
}

std::string wordColour(const ButtonLook& look) {
    return look.pressed ? style::kInk : style::kWhite;
}

void iconButton(Svg& svg, const IconLibrary& icons, const ButtonLook& look,
                const std::string& iconName, const std::string& word, bool sideBySide) {
    const Area a = buttonFace(svg, look);
    // An empty word wins over sideBySide: the icon is centred alone.
    if (word.empty()) {
        const double s = std::min(a.w, a.h) * 0.78;
        icon(svg, icons, iconName, a.x + a.w / 2, a.y + a.h / 2, s, iconColour(look));
    } else if (sideBySide) {
        const double s = std::min(a.h * 0.72, a.w * 0.4);
        const double iconX = a.x + a.w * 0.08 + s / 2;
        icon(svg, icons, iconName, iconX, a.y + a.h / 2, s, iconColour(look));
        // The word gets what the icon leaves, up to 95% of the width. For an area of 300 x 100 the
        // icon is 72 wide and ends at 96, the text starts at 108 and has 177 left.
        const double textLeft = iconX + s / 2 + a.w * 0.04, textW = a.x + a.w * 0.95 - textLeft;
        // One word size for the whole family, set by the longest word it may carry.
        words(svg, textLeft + textW / 2, a.y + a.h / 2, textW,
              std::min(a.h * 0.32, textW / (0.74 * 7)), wordColour(look), word);
    } else {
        const double s = std::min(a.h * 0.62, a.w * 0.72);
        icon(svg, icons, iconName, a.x + a.w / 2, a.y + a.h * 0.06 + s / 2, s, iconColour(look));
        // The smaller of the two limits holds: an area of 100 x 100 allows 15 by height but about
        // 12.2 by width.
        words(svg, a.x + a.w / 2, a.y + a.h * 0.86, a.w * 0.9,
              std::min(a.h * 0.15, a.w * 0.9 / (0.74 * 10)), wordColour(look), word);
    }
}

void panel(Svg& svg, double opacity) {
    using namespace style;
    const double w = svg.width(), h = svg.height(), rim = kStroke;
    // A stroke is centred on its outline, so half a rim of inset keeps all of it on the canvas.
    box(svg, rim / 2, rim / 2, w - rim, h - rim, kRadius,
        vertical(svg, kPanelLight, kPanel, opacity, opacity), kGold, rim);
    box(svg, rim * 3, rim * 3, w - rim * 6, h - rim * 6, kRadius * 0.6, "none", kSteel, 2,
        "stroke-opacity=\"0.6\"");
}

void tile(Svg& svg, const IconLibrary& icons, const std::string& iconName) {
    using namespace style;
    const double w = svg.width(), h = svg.height(), rim = kStroke * 0.75;
    box(svg, rim / 2, rim / 2, w - rim, h - rim, kRadius * 0.75, vertical(svg, kPanelLight, kPanel),
        kGold, rim);
    icon(svg, icons, iconName, w / 2, h / 2, std::min(w, h) * 0.7, kGold);
}

}  // namespace uiart
