// The settings screen: a panel the size of the mission dialogs' family, rows of a word and
// a control (minus and plus beside a gauge bar, switches, wide buttons), and the control
// scheme's page. Sizes on the 2560-pixel-wide reference screen, as the screen lays them out.
#include "uiart/SettingsArt.h"

#include <cmath>
#include <functional>
#include <string>

#include "uiart/Draw.h"
#include "uiart/Style.h"
#include "uiart/Widgets.h"

namespace uiart {
namespace {

using namespace style;
constexpr double kW = 2560;  // reference screen width

void twoLooks(std::vector<ArtPiece>& out, const std::string& stem, double w, double h,
              const std::function<void(Svg&, bool)>& draw) {
    out.push_back(
        {stem + "_off", std::round(w), std::round(h), [draw](Svg& s) { draw(s, false); }});
    out.push_back({stem + "_on", std::round(w), std::round(h), [draw](Svg& s) { draw(s, true); }});
}

}  // namespace

void settingsArt(std::vector<ArtPiece>& out, const IconLibrary& icons) {
    // The main menu's gear sits opposite the two community buttons and has their size.
    twoLooks(out, "Settings/gear", 0.06 * kW, 0.06 * kW, [&icons](Svg& s, bool on) {
        iconButton(s, icons, {on, true, ""}, "gear", "");
    });
    // The paused dialog's button, one of the dialog buttons' family.
    twoLooks(out, "Settings/settings", 0.2 * 0.7 * kW, 0.1 * 0.7 * kW, [&icons](Svg& s, bool on) {
        iconButton(s, icons, {on, false, ""}, "gear", "SETTINGS", true);
    });

    // The panel is 0.76 W x 0.5 W; its title strip lies 0.035 W from its top.
    out.push_back({"Settings/panel", std::round(0.76 * kW), std::round(0.5 * kW), [](Svg& s) {
                       panel(s, 0.96);
                       const double w = s.width(), title = 0.035 * kW, strip = 0.028 * kW;
                       s.add("<rect x=\"36\" y=\"" + num(title - 20) + "\" width=\"" + num(w - 72) +
                             "\" height=\"" + num(strip + 40) + "\" fill=\"" + kInk +
                             "\" fill-opacity=\"0.55\"/>");
                       for (double y : {title - 20, title + strip + 20})
                           s.add("<rect x=\"36\" y=\"" + num(y - 1.5) + "\" width=\"" +
                                 num(w - 72) + "\" height=\"3\" fill=\"" + kGold +
                                 "\" fill-opacity=\"0.7\"/>");
                       for (double x : {40.0, w - 40})
                           for (double y : {40.0, s.height() - 40})
                               s.add("<circle cx=\"" + num(x) + "\" cy=\"" + num(y) +
                                     "\" r=\"7\" fill=\"" + kSteel + "\"/>");
                   }});
    for (const auto& [path, text] :
         {std::pair{"Settings/title", "SETTINGS"}, {"Settings/controls_title", "CONTROLS"}}) {
        const std::string words = text;
        out.push_back({path, std::round(0.6 * kW), std::round(0.028 * kW), [words](Svg& s) {
                           haloWords(s, s.width() / 2, s.height() / 2, s.width() * 0.7,
                                     s.height() * 0.8, kWhite, words);
                       }});
    }

    // A row's controls: minus and plus beside a gauge, a switch, wide buttons.
    for (const char* sign : {"minus", "plus"}) {
        const std::string iconName = sign;
        twoLooks(out, std::string("Settings/") + sign, 0.04 * kW, 0.04 * kW,
                 [&icons, iconName](Svg& s, bool on) {
                     iconButton(s, icons, {on, false, ""}, iconName, "");
                 });
    }
    const double barW = std::round(0.22 * kW), barH = std::round(0.03 * kW);
    out.push_back({"Settings/bar_track", barW, barH, [](Svg& s) {
                       box(s, 3, 3, s.width() - 6, s.height() - 6, s.height() / 2 - 3, kInk, kSteel,
                           4);
                   }});
    out.push_back({"Settings/bar_fill", barW, barH, [](Svg& s) {
                       box(s, 3, 3, s.width() - 6, s.height() - 6, s.height() / 2 - 3,
                           vertical(s, kGold, kGoldDeep), kWhite, 4);
                   }});
    for (bool on : {true, false})
        out.push_back({on ? "Settings/switch_on" : "Settings/switch_off", std::round(0.09 * kW),
                       std::round(0.035 * kW), [on](Svg& s) {
                           const double w = s.width(), h = s.height(), r = h / 2 - 4;
                           box(s, 4, 4, w - 8, h - 8, r, on ? vertical(s, kGold, kGoldDeep) : kInk,
                               on ? kWhite : kSteel, 5);
                           const double knobX = on ? w - h / 2 : h / 2;
                           s.add("<circle cx=\"" + num(knobX) + "\" cy=\"" + num(h / 2) +
                                 "\" r=\"" + num(r - 8) + "\" fill=\"" + (on ? kInk : kSteel) +
                                 "\"/>");
                           words(s, on ? (w - h) / 2 + 6 : w - (w - h) / 2 - 6, h / 2, w - h - 20,
                                 h * 0.42, on ? kInk : kWhite, on ? "ON" : "OFF");
                       }});
    struct Wide {
        const char* stem;
        const char* icon;
        const char* word;
    };
    for (const Wide& b : {Wide{"Settings/calibrate", "phone_tilt", "CALIBRATE"},
                          Wide{"Settings/controls", "gamepad", "CONTROLS"}}) {
        const std::string iconName = b.icon, word = b.word;
        twoLooks(out, b.stem, 0.2 * kW, 0.045 * kW, [&icons, iconName, word](Svg& s, bool on) {
            iconButton(s, icons, {on, false, ""}, iconName, word, true);
        });
    }
}

}  // namespace uiart
