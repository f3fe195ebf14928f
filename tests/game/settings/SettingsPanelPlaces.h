#pragma once
// Where the settings screen puts its panel at 1280 x 720, for the tests that press its
// controls: a panel 0.76 W x 0.5 W in the middle, rows 0.05 W apart from 0.085 W below
// its top, the controls' middle 0.54 W in; the main menu's gear that opens it.
#include "platform/core/Rect.h"

namespace settingspanel {

constexpr float W = 1280, H = 720;
inline const Rect kPanel{0.12f * W, 0.5f * H - 0.25f * W, 0.76f * W, 0.5f * W};
inline const Rect kGear{0.92f * W, 0.02f * H, 0.06f * W, 0.06f * W};
inline float rowY(int row) {
    return kPanel.y + 0.085f * W + row * 0.05f * W;
}
inline const float kSettingsMiddle = kPanel.x + 0.38f * W + 0.16f * W;

}  // namespace settingspanel
