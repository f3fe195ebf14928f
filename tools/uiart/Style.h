#pragma once
// The one look of the game's interface (content/ui/STYLE.md explains it). Lengths are
// pixels on the 2560-pixel-wide reference screen that every texture is sized for.
namespace uiart::style {

// Palette
constexpr const char* kInk = "#0D1820";         // deepest shade: backdrops, words on gold
constexpr const char* kPanel = "#1A2A35";       // panel, lower edge of its gradient
constexpr const char* kPanelLight = "#2D4454";  // panel, upper edge
constexpr const char* kSteel = "#6F8C9C";       // hairlines, empty gauge tracks
constexpr const char* kGold = "#EDC452";        // accent: rims, icons, titles
constexpr const char* kGoldDeep = "#B98F2A";    // pressed face, lower edge
constexpr const char* kWhite = "#F3F6F8";       // words
constexpr const char* kRed = "#E04A3C";         // danger, lock-on, "no"
constexpr const char* kGreen = "#6CCB5F";       // health, "yes"
constexpr const char* kBlue = "#2975D1";        // the player's side (social buttons)
constexpr const char* kYellow = "#FFD21F";      // what must be stopped: a convoy's marks

// Shape
constexpr double kRadius = 24;       // corner radius (capped at half the shorter side)
constexpr double kStroke = 6;        // rim width
constexpr double kPress = 8;         // how far a face sinks when pressed (its shadow's depth)
constexpr double kHudOpacity = 0.8;  // faces of buttons drawn over the 3D view

// Type
constexpr const char* kFont = "DejaVu Sans";  // the only face; words are set bold
constexpr double kCapHeight = 0.73;           // of the font size, to centre words

}  // namespace uiart::style
