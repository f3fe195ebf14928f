/*
 * Answers where a control is drawn and whether a touch presses it. Drawn passes the 16:9 rectangle
 * from Design through ScreenLayout, Zone asks TouchTracker, and Presses accepts a point in either
 * one.
 */
#include "game/heli/ControlLayout.h"

#include "game/heli/TouchTracker.h"
#include "platform/gui/ScreenLayout.h"

namespace {

Rect rect(const Vec4& v) {
    return {v.x, v.y, v.z, v.w};
}

}  // namespace

// Sizes and the bottom row's offsets come from the width, so the buttons there stay square. At
// 1600 x 900 Forward is (64, 676, 208, 208) and Backward (320, 724, 160, 160); both end at 884, 16
// pixels above the bottom.
Rect ControlLayout::Design(Control c, float W, float H) {
    switch (c) {
        case Pause:
            return {0.94f * W, 0.01f * H, 0.05f * W, 0.039f * W};
        case Forward:
            return {0.04f * W, H - 0.14f * W, 0.13f * W, 0.13f * W};
        case Backward:
            return {0.2f * W, H - 0.11f * W, 0.1f * W, 0.1f * W};
        case Gun:
            return {0.87f * W, H - 0.11f * W, 0.1f * W, 0.1f * W};
        case Rockets:
            return {0.74f * W, H - 0.11f * W, 0.1f * W, 0.1f * W};
        case Missile:
            return {0.61f * W, H - 0.11f * W, 0.1f * W, 0.1f * W};
        case AirStrike:
            return {0.48f * W, H - 0.11f * W, 0.1f * W, 0.1f * W};
        case kControls:
            // The count is not a button and gets an empty rectangle.
            break;
    }
    return {};
}

Rect ControlLayout::Drawn(Control c, const Screen& screen) {
    const platform::ScreenLayout L(screen);
    // Design gets the layout's own W and H rather than the raw screen size, since its fractions
    // assume 16:9.
    return L.button(Design(c, L.W(), L.H()));
}

Rect ControlLayout::Drawn(Control c, float W, float H) {
    return Drawn(c, Screen{static_cast<int>(W), static_cast<int>(H)});
}

Rect ControlLayout::Zone(Control c, float W, float H) {
    // The tracker's zones are asked for in whole pixels, so fractions are cut off.
    const int Wi = static_cast<int>(W), Hi = static_cast<int>(H);
    switch (c) {
        case Forward:
            return rect(TouchTracker::ForwardZone(Wi, Hi));
        case Backward:
            return rect(TouchTracker::BackwardZone(Wi, Hi));
        case Gun:
            return rect(TouchTracker::GunZone(Wi, Hi));
        case Rockets:
            return rect(TouchTracker::RocketsZone(Wi, Hi));
        default:
            return {};
    }
}

bool ControlLayout::Presses(Control c, const Screen& screen, Vec2 p) {
    return Drawn(c, screen).contains(p) ||
           Zone(c, static_cast<float>(screen.width), static_cast<float>(screen.height)).contains(p);
}
