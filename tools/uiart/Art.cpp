// The interface art, screen by screen. Sizes follow the layouts the scripts use, worked out
// for a 2560-pixel-wide screen (a button 0.1 of the width is 256 px), so nothing is
// magnified on the largest phones and tablets.
#include "uiart/Art.h"

#include <cmath>
#include <tuple>
#include <utility>

#include "uiart/AidArt.h"
#include "uiart/AppIconArt.h"
#include "uiart/Draw.h"
#include "uiart/Scenery.h"
#include "uiart/SettingsArt.h"
#include "uiart/Style.h"
#include "uiart/Widgets.h"

namespace uiart {
namespace {

using namespace style;
constexpr double kW = 2560;  // reference screen width
constexpr double kPi = 3.14159265358979;

/// An "_Off" and "_On" pair (or any other pair of suffixes) of one button.
void pair(std::vector<ArtPiece>& out, const std::string& stem, const char* off, const char* on,
          double w, double h, const std::function<void(Svg&, bool)>& draw) {
    // draw is captured by copy in both pieces, because they are drawn after pair has returned.
    out.push_back({stem + off, w, h, [draw](Svg& s) { draw(s, false); }});
    out.push_back({stem + on, w, h, [draw](Svg& s) { draw(s, true); }});
}

// fill may be a colour or a url(#id) reference to a gradient in the same drawing. extra is put
// into the tag as it stands, so it has to be whole attributes.
void fillAll(Svg& svg, const std::string& fill, const std::string& extra = "") {
    svg.add("<rect width=\"" + num(svg.width()) + "\" height=\"" + num(svg.height()) +
            "\" fill=\"" + fill + "\" " + extra + "/>");
}

// ---- mission HUD and dialogs ----

void gameplay(std::vector<ArtPiece>& out, const IconLibrary& icons) {
    struct Control {
        const char* stem;
        const char* icon;
        const char* word;
        double side;
    };
    const Control controls[] = {
        {"GamePlay/Forward", "forward", "FORWARD", 0.13 * kW},
        {"GamePlay/Backward", "backward", "BACK", 0.1 * kW},
        {"GamePlay/MachineGun", "bullets", "GUN", 0.1 * kW},
        {"GamePlay/Rockets", "rocket", "ROCKETS", 0.1 * kW},
        {"GamePlay/DropBombs", "bomb", "AIR STRIKE", 0.1 * kW},
        {"GamePlay/Missiles", "missile", "MISSILES", 0.1 * kW},
    };
    for (const auto& c : controls) {
        // Copied into strings that the lambda owns; a reference to c would point into a local
        // array that is gone by the time the picture is drawn.
        const std::string iconName = c.icon, word = c.word;
        pair(out, c.stem, "_Off", "_On", std::round(c.side), std::round(c.side),
             [&icons, iconName, word](Svg& s, bool on) {
                 iconButton(s, icons, {on, true, ""}, iconName, word);
             });
    }
    // The suffixes are part of the picture's path and their case differs: the HUD controls use
    // _Off and _On, the dialogs, menus and back button _off and _on. The size comes to 128 by 100
    // px.
    pair(out, "GamePlay/Pause", "_Off", "_On", 0.05 * kW, std::round(0.039 * kW),
         [&icons](Svg& s, bool on) {
             iconButton(s, icons, {on, true, ""}, "pause", "");
         });

    // 112 px of icon in 128 leave 8 px on each side for the halo; the locked sight below is given
    // 116 and leaves 6.
    out.push_back({"TargetPoint", 128, 128,
                   [&icons](Svg& s) { haloIcon(s, icons, "crosshair", 64, 64, 112, kWhite); }});
    out.push_back({"TargetLockedPoint", 128, 128,
                   [&icons](Svg& s) { haloIcon(s, icons, "lockon", 64, 64, 116, kRed); }});

    // The bar's segments sit 0.03 of the group width in from its left and 0.17 of its height
    // down; the frame leaves that much room around its slot.
    out.push_back({"GamePlay/HealthBar", 442, 28, [](Svg& s) {
                       // A stroke is centred on its outline, so a 2 px stroke on a box inset by 1
                       // px ends exactly at the canvas edge: 1 + 440 + 1 = 442.
                       box(s, 1, 1, 440, 26, 6, kInk, kGold, 2, "fill-opacity=\"0.75\"");
                       // The slot starts at 11, 4 and the first segment at 0.03 * 442 = 13.3, 0.17
                       // * 28 = 4.8, so a little of the slot shows around the row.
                       box(s, 11, 4, 420, 20, 3, "#000000", "none", 0, "fill-opacity=\"0.35\"");
                   }});
    out.push_back({"GamePlay/HealthDot", 41, 18, [](Svg& s) {
                       // The body spans 2 to 39 of 41 px, so segments set edge to edge still show
                       // a gap between them.
                       box(s, 2, 1, 37, 16, 3, vertical(s, "#9BE889", kGreen), "#2F6B28", 1);
                       box(s, 4, 2.5, 33, 4, 2, "#ffffff", "none", 0, "fill-opacity=\"0.35\"");
                   }});

    out.push_back(
        {"GamePlay/dialog_bg", 640, 360, [](Svg& s) {
             const std::string id = s.newId("vignette");
             s.def("<radialGradient id=\"" + id +
                   "\" cx=\"0.5\" cy=\"0.5\" r=\"0.75\"><stop offset=\"0\" stop-color=\"" +
                   std::string(kInk) + "\" stop-opacity=\"0.5\"/><stop offset=\"1\" stop-color=\"" +
                   kInk + "\" stop-opacity=\"0.85\"/></radialGradient>");
             // With r at 0.75 the corners, 0.707 from the centre, lie at 94% of the gradient, so
             // they are about 0.83 opaque against 0.5 in the middle.
             fillAll(s, "url(#" + id + ")");
         }});
    // The box is 0.7 W x 0.35 W; its title strip lies at 0.15 of its height, its buttons
    // at half its height.
    out.push_back({"GamePlay/level_box", 0.7 * kW, 0.35 * kW, [](Svg& s) {
                       panel(s, 0.96);
                       const double w = s.width(), h = s.height();
                       // At 1792 by 896 px the strip starts at 134.4 - 26 = 108.4 and is 71.7 + 52
                       // = 123.7 high. The 71.7 is the height of the title pictures before
                       // rounding, so a title placed at 0.15 of the box's height gets 26 px of
                       // strip above and below.
                       s.add("<rect x=\"36\" y=\"" + num(0.15 * h - 26) + "\" width=\"" +
                             num(w - 72) + "\" height=\"" + num(0.04 * w + 52) + "\" fill=\"" +
                             kInk + "\" fill-opacity=\"0.55\"/>");
                       // The same heights as the strip's top and bottom, 108.4 and 232.1, so
                       // change them together. Taking 1.5 off centres the 3 px line on the edge.
                       for (double y : {0.15 * h - 26, 0.15 * h + 0.04 * w + 26})
                           s.add("<rect x=\"36\" y=\"" + num(y - 1.5) + "\" width=\"" +
                                 num(w - 72) + "\" height=\"3\" fill=\"" + kGold +
                                 "\" fill-opacity=\"0.7\"/>");
                       for (double x : {40.0, w - 40})
                           for (double y : {40.0, h - 40})
                               s.add("<circle cx=\"" + num(x) + "\" cy=\"" + num(y) +
                                     "\" r=\"7\" fill=\"" + kSteel + "\"/>");
                   }});
    struct Title {
        const char* path;
        const char* text;
        const char* colour;
    };
    const Title titles[] = {{"GamePlay/Accomplished_title", "MISSION ACCOMPLISHED", kGold},
                            {"GamePlay/Failed_title", "MISSION FAILED", kRed},
                            {"GamePlay/Pause_title", "PAUSED", kWhite},
                            {"GamePlay/Exit_title", "LEAVE THE GAME?", kWhite},
                            {"GamePlay/Campaign_title", "CAMPAIGN COMPLETE", kGold}};
    for (const auto& t : titles) {
        const std::string text = t.text, colour = t.colour;
        // colour is a std::string, so this compares the text and not the pointers. The two gold
        // titles, for a won mission and a finished campaign, get stars.
        const bool stars = colour == kGold;
        out.push_back(
            {t.path, 0.7 * kW, std::round(0.04 * 0.7 * kW), [&icons, text, colour, stars](Svg& s) {
                 haloWords(s, s.width() / 2, s.height() / 2, s.width() * 0.7, s.height() * 0.8,
                           colour, text);
                 if (stars)
                     for (double x : {0.12, 0.88})
                         icon(s, icons, "star", s.width() * x, s.height() / 2, 56, kGold);
             }});
    }
    struct DialogButton {
        const char* stem;
        const char* icon;
        const char* word;
        const char* accent;
    };
    // The accent carries the meaning of the answer: green for yes, red for no, gold for the rest.
    const DialogButton dialogButtons[] = {{"GamePlay/restart", "restart", "RESTART", kGold},
                                          {"GamePlay/home", "home", "MENU", kGold},
                                          {"GamePlay/resume", "play", "RESUME", kGold},
                                          {"GamePlay/next", "chevron_right", "NEXT", kGold},
                                          {"GamePlay/briefing", "briefing", "BRIEFING", kGold},
                                          {"GamePlay/tick", "tick", "YES", kGreen},
                                          {"GamePlay/cross", "cross", "NO", kRed}};
    for (const auto& b : dialogButtons) {
        const std::string iconName = b.icon, word = b.word, accent = b.accent;
        // Sized from the box they stand in, whose width is 0.7 * kW: 0.2 of it is 358 px and 0.1
        // of it 179.
        pair(out, b.stem, "_off", "_on", std::round(0.2 * 0.7 * kW), std::round(0.1 * 0.7 * kW),
             [&icons, iconName, word, accent](Svg& s, bool on) {
                 iconButton(s, icons, {on, false, accent}, iconName, word, true);
             });
    }

    out.push_back({"GamePlay/MissionComplete", 0.4 * kW, std::round(0.03 * kW), [&icons](Svg& s) {
                       const double w = s.width(), h = s.height();
                       box(s, 3, 3, w - 6, h - 6, kRadius,
                           vertical(s, kPanelLight, kPanel, 0.9, 0.9), kGold, 4);
                       words(s, w / 2, h / 2, w * 0.7, h * 0.55, kGold, "MISSION COMPLETE");
                       for (double x : {0.07, 0.93})
                           icon(s, icons, "star", w * x, h / 2, h * 0.6, kGold);
                   }});
    out.push_back({"GamePlay/TapToFinish", 0.2 * kW, std::round(0.02 * kW), [](Svg& s) {
                       haloWords(s, s.width() / 2, s.height() / 2, s.width() * 0.9,
                                 s.height() * 0.62, kWhite, "TAP TO FINISH");
                   }});
    // The rating of a win: a star earned, and one not.
    out.push_back({"GamePlay/StarEarned", 128, 128,
                   [&icons](Svg& s) { haloIcon(s, icons, "star", 64, 64, 112, kGold); }});
    // Same icon, place and size as StarEarned, only grey, so one can replace the other without a
    // shift.
    out.push_back({"GamePlay/StarMissed", 128, 128,
                   [&icons](Svg& s) { haloIcon(s, icons, "star", 64, 64, 112, kSteel); }});
    // The finish prompt's tap area: a button that must not be seen.
    out.push_back({"GamePlay/Transparent", 16, 16, [](Svg&) {}});
}

// ---- loading screen and menus ----

Landscape splashLand() {
    Landscape l;
    l.skyTop = "#0B1A2C";
    l.skyBottom = "#D9894A";
    l.sun = "#FFD37A";
    l.sunX = 0.68;
    l.sunY = 0.5;
    l.sunSize = 0.035;
    l.ridges[0] = "#4A3E4E";
    l.ridges[1] = "#2B2835";
    l.ridges[2] = "#14161E";
    l.ridgeLevels[0] = 0.55;
    l.ridgeLevels[1] = 0.66;
    l.ridgeLevels[2] = 0.8;
    l.seed = 7;
    // The helicopters shrink from 0.2 to 0.07 and 0.05 while their colours get lighter, as things
    // do with distance.
    l.silhouettes = {{"helicopter", 0.36, 0.25, 0.2, "#101219", false},
                     {"helicopter", 0.6, 0.17, 0.07, "#1A1B26", false},
                     {"helicopter", 0.7, 0.2, 0.05, "#262634", false}};
    return l;
}

void menus(std::vector<ArtPiece>& out, const IconLibrary& icons) {
    out.push_back({"Loading_splash", 1920, 1080, [&icons](Svg& s) {
                       // The landscape goes down first and the shade over its lowest 0.3, from 756
                       // to 1080 px. The shade's opacity starts at 0, so no edge is seen where it
                       // begins.
                       drawLandscape(s, icons, splashLand());
                       // The title is typed in the lower fifth: keep it dark and calm there.
                       s.add("<rect y=\"" + num(s.height() * 0.7) + "\" width=\"" + num(s.width()) +
                             "\" height=\"" + num(s.height() * 0.3) + "\" fill=\"" +
                             vertical(s, kInk, kInk, 0, 0.9) + "\"/>");
                   }});

    struct MenuButton {
        const char* stem;
        const char* icon;
        const char* word;
        double w, h;
    };
    const MenuButton buttons[] = {
        {"MainMenu/play", "play", "PLAY", 0.2 * kW, 0.2 * kW},
        {"MainMenu/store", "store", "STORE", 0.2 * kW, 0.2 * kW},
        {"MainMenu/share", "share", "SHARE", 0.13 * kW, 0.07 * kW},
        {"MainMenu/more", "more", "MORE", 0.13 * kW, 0.07 * kW},
    };
    for (const auto& b : buttons) {
        const std::string iconName = b.icon, word = b.word;
        // The shape picks the layout: 512 by 512 is not wide, 333 by 179 is.
        const bool wide = b.w > b.h;
        pair(out, b.stem, "_off", "_on", std::round(b.w), std::round(b.h),
             [&icons, iconName, word, wide](Svg& s, bool on) {
                 iconButton(s, icons, {on, true, ""}, iconName, word, wide);
             });
    }
    // The sound switch shows its state rather than a press: "off" is the muted speaker.
    for (bool on : {true, false})
        out.push_back({on ? "MainMenu/sound_on" : "MainMenu/sound_off", std::round(0.13 * kW),
                       std::round(0.07 * kW), [&icons, on](Svg& s) {
                           // The first field, which the button pairs take from their on flag, is
                           // false in both pictures; the state shows in the icon, the word and the
                           // grey accent of the muted one.
                           iconButton(s, icons, {false, true, on ? "" : kSteel},
                                      on ? "sound_on" : "sound_off", on ? "SOUND" : "MUTED", true);
                       }});
    pair(out, "MainMenu/Next", "_off", "_on", 0.05 * kW, 0.1 * kW, [&icons](Svg& s, bool on) {
        iconButton(s, icons, {on, true, ""}, "chevron_right", "");
    });
    pair(out, "MainMenu/Prev", "_off", "_on", 0.05 * kW, 0.1 * kW, [&icons](Svg& s, bool on) {
        iconButton(s, icons, {on, true, ""}, "chevron_left", "");
    });
    // Community links: our own pictograms on the player's blue, no network's mark.
    for (auto [path, iconName] :
         {std::pair{"MainMenu/facebook", "community"}, std::pair{"MainMenu/googleplus", "chat"}}) {
        // A structured binding cannot be captured by a lambda before C++20, hence the named copy.
        const std::string name = iconName;
        out.push_back({path, std::round(0.06 * kW), std::round(0.06 * kW), [&icons, name](Svg& s) {
                           const double w = s.width();
                           // The shadow goes down first and ends at w - 3 while the face ends at w
                           // - 9, so a strip of it shows below the face.
                           box(s, 3, 6, w - 6, w - 9, kRadius * 0.8, kInk, "none", 0,
                               "fill-opacity=\"0.7\"");
                           box(s, 3, 3, w - 6, w - 12, kRadius * 0.8, vertical(s, "#4A92E8", kBlue),
                               kWhite, 4);
                           // The face runs from 3 to w - 9, so its middle is w / 2 - 3 and not the
                           // middle of the canvas.
                           icon(s, icons, name, w / 2, w / 2 - 3, w * 0.62, kWhite);
                       }});
    }

    // The store.
    for (auto [path, iconName] :
         {std::pair{"StoreMenu/Gun_Icon", "bullets"}, std::pair{"StoreMenu/BigGun_Icons", "rocket"},
          std::pair{"StoreMenu/Missils_icon", "missile"},
          std::pair{"StoreMenu/DropBombs_icon", "bomb"},
          std::pair{"StoreMenu/Big_Missile_Icon", "bigmissile"}}) {
        const std::string name = iconName;
        out.push_back({path, std::round(0.07 * kW), std::round(0.07 * kW),
                       [&icons, name](Svg& s) { tile(s, icons, name); }});
    }
    // The details panel: captions and values on the left, the aircraft's name and story from
    // 0.54 of its width.
    out.push_back({"StoreMenu/store_dialog", 0.65 * kW, std::round(0.18 * kW), [](Svg& s) {
                       panel(s, 0.88);
                       const double w = s.width(), h = s.height();
                       // The divider stands at 0.52 of 1664 px, 865, which leaves about 30 px
                       // between the line and the text at 0.54, 899.
                       s.add("<rect x=\"" + num(0.52 * w) + "\" y=\"" + num(0.1 * h) +
                             "\" width=\"3\" height=\"" + num(0.8 * h) + "\" fill=\"" + kGold +
                             "\" fill-opacity=\"0.5\"/>");
                   }});
}

// ---- level selection ----

Landscape missionLand(int mission) {
    // Starts from the defaults of Landscape, and each case sets only what it wants changed;
    // missions 3, 5 and 7 set no sun, for one.
    Landscape l;
    // 101 to 108 for the eight missions, so no two of them share a seed, nor does one share the
    // splash's 7.
    l.seed = uint32_t(100 + mission);
    switch (mission) {
        case 1:  // dawn over the dunes: a convoy on the move
            l.skyTop = "#6FA3D6";
            l.skyBottom = "#F4D6A0";
            l.sun = "#FFF1C4";
            l.sunX = 0.2;
            l.sunY = 0.42;
            l.ridges[0] = "#C9A97A";
            l.ridges[1] = "#D8B98A";
            l.ridges[2] = "#CDAE78";
            l.silhouettes = {{"tank", 0.3, 0.55, 0.14, "#4F5230"},
                             {"tank", 0.55, 0.57, 0.12, "#4F5230"},
                             {"helicopter", 0.75, 0.2, 0.16, "#2B3440"}};
            break;
        case 2:  // canyon at noon: launchers between the mesas
            l.skyTop = "#4C8ED1";
            l.skyBottom = "#BFDDF2";
            l.sun = "#FFFBE8";
            l.sunX = 0.8;
            l.sunY = 0.18;
            l.ridges[0] = "#B07A52";
            l.ridges[1] = "#9A6444";
            l.ridges[2] = "#C79B6A";
            l.roughness[0] = 0.2;
            l.roughness[1] = 0.14;
            l.silhouettes = {{"tank", 0.62, 0.58, 0.15, "#5A4A30"},
                             {"missile", 0.4, 0.3, 0.1, "#E04A3C"}};
            break;
        case 3:  // the coast: an enemy helicopter over the water
            l.skyTop = "#3D7CC4";
            l.skyBottom = "#CFE6F4";
            l.sea = "#2F6E9A";
            l.ridges[0] = "#6E8A66";
            l.ridges[1] = "#E2CC98";
            l.ridges[2] = "#D2B882";
            // The jump from 0.45 to 0.74 leaves a broad band between the first two ridges for the
            // sea, and the roughness of 0.02 keeps the second one nearly flat, like a beach.
            l.ridgeLevels[0] = 0.45;
            l.ridgeLevels[1] = 0.74;
            l.ridgeLevels[2] = 0.86;
            l.roughness[1] = 0.02;
            l.silhouettes = {{"helicopter", 0.35, 0.22, 0.18, "#6B2620", true},
                             {"helicopter", 0.72, 0.3, 0.12, "#2B3440"}};
            break;
        case 4:  // sunset over the dunes
            l.skyTop = "#2C3A6B";
            l.skyBottom = "#F08A4B";
            l.sun = "#FFC46B";
            l.sunX = 0.5;
            l.sunY = 0.5;
            l.sunSize = 0.08;
            l.ridges[0] = "#8C5A4A";
            l.ridges[1] = "#6E4338";
            l.ridges[2] = "#472C28";
            l.silhouettes = {{"tank", 0.25, 0.6, 0.13, "#2A1C1A"},
                             {"tank", 0.78, 0.62, 0.13, "#2A1C1A", true}};
            break;
        case 5:  // the green valley
            l.skyTop = "#5C9AD8";
            l.skyBottom = "#DDEBD2";
            l.ridges[0] = "#7E9A78";
            l.ridges[1] = "#5F7A44";
            l.ridges[2] = "#6E8A48";
            l.silhouettes = {{"tank", 0.66, 0.6, 0.14, "#3A4024"},
                             {"helicopter", 0.3, 0.2, 0.15, "#2B3440"}};
            break;
        case 6:  // night raid
            l.skyTop = "#050B18";
            l.skyBottom = "#1E3050";
            // The sun field serves as the moon here: pale, small and high in the sky.
            l.sun = "#E8EEF8";
            l.sunX = 0.78;
            l.sunY = 0.2;
            l.sunSize = 0.035;
            l.stars = true;
            l.ridges[0] = "#1C2A40";
            l.ridges[1] = "#142033";
            l.ridges[2] = "#0C1424";
            l.silhouettes = {{"helicopter", 0.4, 0.26, 0.17, "#05080F"},
                             {"tank", 0.7, 0.6, 0.12, "#05080F"}};
            break;
        case 7:  // the mountain pass
            l.skyTop = "#4F7FB8";
            l.skyBottom = "#D7E4EE";
            l.ridges[0] = "#E9EEF2";
            l.ridges[1] = "#8A8F96";
            l.ridges[2] = "#5E6468";
            l.ridgeLevels[0] = 0.42;
            l.roughness[0] = 0.26;
            l.roughness[1] = 0.16;
            l.silhouettes = {{"helicopter", 0.62, 0.24, 0.15, "#2B3440", true}};
            break;
        default:  // the last stand under a burning sky
            // Mission 8 lands here, and so would a number outside 1 to 8, which therefore still
            // gives a complete picture.
            l.skyTop = "#2A0E10";
            l.skyBottom = "#D2542E";
            l.sun = "#FFB060";
            l.sunX = 0.3;
            l.sunY = 0.46;
            l.ridges[0] = "#6A2A22";
            l.ridges[1] = "#4A1E1A";
            l.ridges[2] = "#2A1412";
            l.silhouettes = {{"tank", 0.5, 0.6, 0.16, "#140A09"},
                             {"helicopter", 0.25, 0.2, 0.13, "#140A09"},
                             {"helicopter", 0.8, 0.25, 0.1, "#140A09", true}};
    }
    return l;
}

}  // namespace

// Draws picture inside a rounded frame: what lies between open and close is clipped to the frame's
// shape, then the frame goes on top. picture is called once, before this returns, so it may hold
// references to the caller's locals.
void drawMissionPicture(Svg& s, const std::function<void(Svg&)>& picture) {
    const double w = s.width(), h = s.height();
    const std::string clip = s.newId("clip");
    s.def("<clipPath id=\"" + clip + "\"><rect x=\"4\" y=\"4\" width=\"" + num(w - 8) +
          "\" height=\"" + num(h - 8) + "\" rx=\"" + num(kRadius) + "\"/></clipPath>");
    s.open("clip-path=\"url(#" + clip + ")\"");
    // The caption's shade must follow the picture to darken it, and stay inside the clip so that
    // it does not fill the rounded corners.
    picture(s);
    // The caption "Mission - N" is written over the lower fifth.
    s.add("<rect y=\"" + num(h * 0.72) + "\" width=\"" + num(w) + "\" height=\"" + num(h * 0.28) +
          "\" fill=\"" + vertical(s, kInk, kInk, 0, 0.85) + "\"/>");
    s.close();
    // Drawn after the group is closed. The clip has the same outline as this box, so inside it the
    // outer half of the stroke would be cut off.
    box(s, 4, 4, w - 8, h - 8, kRadius, "none", kGold, kStroke);
}

// The bytes go into the drawing as base64, so the SVG needs no second file. slice fills the canvas
// and crops the overhang: a 1920 by 1080 view on 484 by 346 px is scaled to 615 by 346 and loses
// about 66 px on the left and on the right.
void drawPhoto(Svg& s, const std::vector<unsigned char>& png) {
    s.add("<image x=\"0\" y=\"0\" width=\"" + num(s.width()) + "\" height=\"" + num(s.height()) +
          "\" preserveAspectRatio=\"xMidYMid slice\" xlink:href=\"data:image/png;base64," +
          base64(png) + "\"/>");
}

namespace {

void selection(std::vector<ArtPiece>& out, const IconLibrary& icons) {
    // 2304 px. The title, the frame, the mission pictures and the lock are fractions of it, while
    // the back button and the loading bar are fractions of kW.
    const double mw = 0.9 * kW;  // the panel's width
    out.push_back({"SelectionMenu/TitleFrame", mw, std::round(0.048 * mw), [](Svg& s) {
                       const double w = s.width(), h = s.height();
                       box(s, 3, 3, w - 6, h - 6, kRadius,
                           vertical(s, kPanelLight, kPanel, 0.95, 0.95), kGold, kStroke);
                       words(s, w / 2, h / 2, w * 0.5, h * 0.55, kGold, "SELECT MISSION");
                       // x is the inner end of each bar: the left one is shifted back by its own
                       // length and runs from 0.1 to 0.3 of the width, the right one from 0.7 to
                       // 0.9.
                       for (double x : {0.3, 0.7})
                           s.add("<rect x=\"" + num(w * x - (x < 0.5 ? w * 0.2 : 0)) + "\" y=\"" +
                                 num(h / 2 - 2) + "\" width=\"" + num(w * 0.2) +
                                 "\" height=\"4\" fill=\"" + kGold + "\" fill-opacity=\"0.5\"/>");
                   }});
    // The frame is cut off by the panel's bottom on wide screens, so it has no bottom edge:
    // its rails fade out downwards instead.
    out.push_back({"SelectionMenu/dialog", mw, std::round(0.6 * mw), [](Svg& s) {
                       const double w = s.width(), h = s.height();
                       const std::string fill = vertical(s, kPanel, kPanel, 0.8, 0.25);
                       const std::string rail = vertical(s, kGold, kGold, 1, 0);
                       // One outline from the bottom left, up, across and down the right side,
                       // with Q curves for the corners. Z closes it along the bottom, but the
                       // rail's opacity has reached 0 there, so no bottom edge shows.
                       s.add("<path d=\"M3 " + num(h) + " L3 " + num(kRadius + 3) + " Q3 3 " +
                             num(kRadius + 3) + " 3 L" + num(w - kRadius - 3) + " 3 Q" +
                             num(w - 3) + " 3 " + num(w - 3) + " " + num(kRadius + 3) + " L" +
                             num(w - 3) + " " + num(h) + " Z\" fill=\"" + fill + "\" stroke=\"" +
                             rail + "\" stroke-width=\"" + num(kStroke) + "\"/>");
                   }});
    // 484 by 346 px, shared by the hover frame and the mission pictures so that one fits exactly
    // over the other. Both also inset their frame by 4 px.
    const double bw = std::round(0.21 * mw), bh = std::round(0.15 * mw);
    out.push_back({"SelectionMenu/hover", bw, bh, [](Svg& s) {
                       const double w = s.width(), h = s.height();
                       box(s, 4, 4, w - 8, h - 8, kRadius, kGold, kGold, 8,
                           "fill-opacity=\"0.22\"");
                       box(s, 14, 14, w - 28, h - 28, kRadius * 0.6, "none", kWhite, 2,
                           "stroke-opacity=\"0.6\"");
                   }});
    out.push_back(
        {"SelectionMenu/lock", std::round(0.08 * mw), std::round(0.08 * mw), [&icons](Svg& s) {
             const double w = s.width();
             s.add("<circle cx=\"" + num(w / 2) + "\" cy=\"" + num(w / 2) + "\" r=\"" +
                   num(w / 2 - 4) + "\" fill=\"" + kInk + "\" fill-opacity=\"0.75\" stroke=\"" +
                   kGold + "\" stroke-width=\"" + num(kStroke) + "\"/>");
             icon(s, icons, "lock", w / 2, w / 2, w * 0.55, kGold);
         }});
    pair(out, "SelectionMenu/back", "_off", "_on", 0.1 * kW, std::round(0.038 * kW),
         [&icons](Svg& s, bool on) {
             iconButton(s, icons, {on, false, ""}, "back", "BACK", true);
         });
    out.push_back({"SelectionMenu/Loading", std::round(0.27 * kW), 44, [](Svg& s) {
                       const double w = s.width(), h = s.height();
                       box(s, 2, 2, w - 4, h - 4, h / 2, kInk, kGold, 2, "fill-opacity=\"0.8\"");
                       // Six slanted strokes, 22 px apart, with opacity growing from 0.3 to 0.9.
                       // The last one ends at 32 + 110 = 142 px, left of the words, whose share of
                       // the width begins at 0.3, 207 px.
                       for (int i = 0; i < 6; ++i)
                           s.add("<path d=\"M" + num(20 + i * 22) + " 10 L" + num(32 + i * 22) +
                                 " 10 L" + num(24 + i * 22) + " 34 L" + num(12 + i * 22) +
                                 " 34 Z\" fill=\"" + kGold + "\" fill-opacity=\"" +
                                 num(0.3 + i * 0.12) + "\"/>");
                       words(s, w * 0.6, h / 2, w * 0.6, h * 0.5, kWhite, "LOADING MISSION");
                   }});
    // A placeholder in the look of the mission pictures; the build replaces it with a view
    // of the mission's own scene once that scene exists (see the ui assets module).
    for (int m = 1; m <= 8; ++m)
        out.push_back({"SelectionMenu/Mission" + std::to_string(m), bw, bh, [&icons, m](Svg& s) {
                           // The inner lambda may capture by reference because drawMissionPicture
                           // calls it before it returns; the outer one outlives the loop, so it
                           // copies m.
                           drawMissionPicture(
                               s, [&](Svg& in) { drawLandscape(in, icons, missionLand(m)); });
                       }});
    out.push_back(
        {"SelectionMenu/Background", 1920, 1080, [](Svg& s) {
             // A tactical map: grid and contour lines on the darkest ink.
             const double w = s.width(), h = s.height();
             fillAll(s, vertical(s, "#12222D", kInk));
             // The whole grid is gathered in one path, so that it is painted in one go; separate
             // half-transparent lines would show a brighter dot at each crossing.
             std::string grid;
             for (double x = 0; x <= w; x += 80)
                 grid += "M" + num(x) + " 0 L" + num(x) + " " + num(h) + " ";
             for (double y = 0; y <= h; y += 80)
                 grid += "M0 " + num(y) + " L" + num(w) + " " + num(y) + " ";
             s.add("<path d=\"" + grid + "\" stroke=\"" + kSteel +
                   "\" stroke-opacity=\"0.18\" stroke-width=\"2\"/>");
             // Six rings around each centre, 55 px apart: the first centre has radii 60 to 335.
             // Each ring is 0.62 as high as wide and turned 3 degrees further, from -12 to 3,
             // while opacity falls from 0.16 to 0.06. A ninth ring would already be at 0, so the
             // count cannot grow much without a smaller step.
             for (auto [cx, cy, r0] : {std::tuple{0.25, 0.35, 60.0}, std::tuple{0.72, 0.62, 80.0},
                                       std::tuple{0.5, 0.9, 50.0}})
                 for (int k = 0; k < 6; ++k)
                     s.add("<ellipse cx=\"" + num(cx * w) + "\" cy=\"" + num(cy * h) + "\" rx=\"" +
                           num(r0 + k * 55) + "\" ry=\"" + num((r0 + k * 55) * 0.62) +
                           "\" fill=\"none\" stroke=\"" + kGold + "\" stroke-opacity=\"" +
                           num(0.16 - k * 0.02) + "\" stroke-width=\"3\" transform=\"rotate(" +
                           num(-12 + k * 3) + " " + num(cx * w) + " " + num(cy * h) + ")\"/>");
         }});
}

// ---- gauge overlay (drawn 128 px square; made at twice that for dense screens) ----

void gaugeFace(Svg& s) {
    // The dial shared by the gauges. It has to be drawn first, because it covers the area within
    // 118 px of the centre, where the ticks, arcs and words go.
    s.add("<circle cx=\"128\" cy=\"128\" r=\"118\" fill=\"" + std::string(kInk) +
          "\" fill-opacity=\"0.78\" stroke=\"" + kGold + "\" stroke-width=\"" + num(kStroke * 1.2) +
          "\"/>");
}

void gauges(std::vector<ArtPiece>& out) {
    out.push_back({"Gauges/Altimeter", 256, 256, [](Svg& s) {
                       gaugeFace(s);
                       std::string ticks;
                       // 50 ticks, 7.2 degrees apart. Each fifth one starts at 90 px from the
                       // centre instead of 100 and so is longer, which makes ten main marks. The
                       // picture has no needle.
                       for (int i = 0; i < 50; ++i) {
                           // a runs clockwise from the top, hence sin for x and minus cos for y,
                           // as y grows downwards: i = 0 gives the line from 128, 38 to 128, 20.
                           const double a = 2 * kPi * i / 50, r0 = i % 5 == 0 ? 90 : 100;
                           ticks += "M" + num(128 + r0 * std::sin(a)) + " " +
                                    num(128 - r0 * std::cos(a)) + " L" +
                                    num(128 + 108 * std::sin(a)) + " " +
                                    num(128 - 108 * std::cos(a)) + " ";
                       }
                       s.add("<path d=\"" + ticks + "\" stroke=\"" + kWhite +
                             "\" stroke-width=\"4\" stroke-linecap=\"round\"/>");
                       words(s, 128, 196, 80, 26, kGold, "ALT");
                   }});
    // Eleven throttle pictures, one per tenth: a 270-degree arc filled to the setting.
    for (int n = 0; n <= 10; ++n)
        out.push_back(
            {"Gauges/Throttle" + std::to_string(n), 256, 256, [n](Svg& s) {
                 gaugeFace(s);
                 auto arc = [](double from, double to) {
                     // from and to are fractions of the scale, and angles run clockwise from the
                     // top. 0 lies at 225 degrees, lower left, and 1 at 495, the same as 135,
                     // lower right; 0.5 comes to 360, straight up.
                     const double a0 = (225 + from * 270) * kPi / 180,
                                  a1 = (225 + to * 270) * kPi / 180;
                     // The large-arc flag has to be 1 once the sweep passes 180 degrees, which is
                     // 180 / 270 = 2/3 of the scale. Step 6 sweeps 162 degrees and takes 0, step 7
                     // sweeps 189 and takes 1; with the wrong flag the arc would follow a
                     // different circle.
                     return "M" + num(128 + 92 * std::sin(a0)) + " " +
                            num(128 - 92 * std::cos(a0)) + " A92 92 0 " +
                            ((to - from) > 2.0 / 3 ? "1" : "0") + " 1 " +
                            num(128 + 92 * std::sin(a1)) + " " + num(128 - 92 * std::cos(a1));
                 };
                 s.add("<path d=\"" + arc(0, 1) + "\" fill=\"none\" stroke=\"" + kSteel +
                       "\" stroke-opacity=\"0.5\" stroke-width=\"18\" stroke-linecap=\"round\"/>");
                 // At 0 both ends of the arc would coincide and there is nothing to fill. From
                 // step 9, 90%, the arc turns red.
                 if (n > 0)
                     s.add("<path d=\"" + arc(0, n / 10.0) + "\" fill=\"none\" stroke=\"" +
                           (n >= 9 ? kRed : kGold) +
                           "\" stroke-width=\"18\" stroke-linecap=\"round\"/>");
                 words(s, 128, 204, 120, 30, kWhite, std::to_string(n * 10) + "%");
             }});
}

// ---- sky: a cloud layer that repeats seamlessly, scrolled over the sandbox ----

void clouds(std::vector<ArtPiece>& out) {
    out.push_back({"Scenery/Clouds", 512, 512, [](Svg& s) {
                       const std::string blur = s.newId("cloudblur");
                       // The filter region reaches half the group's box further on each side, as
                       // the blur spreads past the shapes and would be cut off by a tight region.
                       s.def("<filter id=\"" + blur +
                             "\" x=\"-50%\" y=\"-50%\" width=\"200%\" height=\"200%\">"
                             "<feGaussianBlur stdDeviation=\"14\"/></filter>");
                       // Puffs of three to five lobes; each is drawn again one tile over on
                       // every side so that what leaves an edge comes back at the other.
                       const struct {
                           double x, y, r;
                           int lobes;
                       } puffs[] = {{90, 110, 46, 5},  {330, 70, 38, 4}, {250, 300, 54, 5},
                                    {440, 380, 34, 3}, {70, 420, 40, 4}, {470, 200, 30, 3}};
                       // 24 lobes, each at nine offsets, make 216 ellipses. The puff at 470 shows
                       // the need: its right lobe is centred at 494 and reaches 521, so the copy
                       // one tile to the left fills the first 9 px of the left edge.
                       std::string body;
                       for (const auto& p : puffs)
                           for (int ox = -1; ox <= 1; ++ox)
                               for (int oy = -1; oy <= 1; ++oy)
                                   for (int k = 0; k < p.lobes; ++k) {
                                       // The lobes are spread evenly round a flat ring, 0.8 of r
                                       // to the sides and 0.35 up and down, which makes a cloud
                                       // longer than it is high.
                                       const double a = 2 * kPi * k / p.lobes;
                                       const double cx = p.x + ox * 512 + std::cos(a) * p.r * 0.8;
                                       const double cy = p.y + oy * 512 + std::sin(a) * p.r * 0.35;
                                       body += "<ellipse cx=\"" + num(cx) + "\" cy=\"" + num(cy) +
                                               "\" rx=\"" + num(p.r * (0.9 - 0.1 * (k % 2))) +
                                               "\" ry=\"" + num(p.r * 0.55) + "\"/>";
                                   }
                       // The filter sits on the group, so the lobes are blurred as one shape after
                       // they have been painted. The opacity applies to each ellipse, so where two
                       // overlap the cloud is denser: 1 - 0.15 * 0.15 = 0.98.
                       s.add("<g fill=\"" + std::string(kWhite) +
                             "\" fill-opacity=\"0.85\" filter=\"url(#" + blur + ")\">" + body +
                             "</g>");
                   }});
}

}  // namespace

// Each helper appends its pieces, so the order of the calls is the order of the result. A piece
// holds a function that draws it later, and many of these keep a reference to icons, so the
// library has to outlive the returned list.
std::vector<ArtPiece> artPieces(const IconLibrary& icons) {
    std::vector<ArtPiece> out;
    gameplay(out, icons);
    missionAidArt(out, icons);
    settingsArt(out, icons);
    menus(out, icons);
    selection(out, icons);
    gauges(out);
    clouds(out);
    appIconArt(out, icons);
    return out;
}

}  // namespace uiart
