#pragma once
// How a control looks: a background and text colour per state (normal, hover, active),
// font, font size, alignment of the content, word wrap, a nine-slice border and padding.
//
// Scripts usually give a style its images at run time:
//     style.normal.background = resources.texture("GamePlay/Forward_Off");
// Scenes set a style's parts as separate fields; a script lists a style like any field:
//     void describe(Fields& f) override { f("TextGUISTyle", TextGUISTyle); }
// which declares, for the prefix P:
//     P.normal.background, P.hover.background, P.active.background   texture paths
//     P.normal.textColor,  P.hover.textColor,  P.active.textColor    [r, g, b(, a)]
//     P.normal.fill, ...                                            solid colour under the image
//     P.font ("DejaVuSans" when empty), P.fontSize (pixels per em; 0 = 16),
//     P.alignment ("UpperLeft" ... "LowerRight"), P.wordWrap, P.clipText,
//     P.border and P.padding ([left, right, top, bottom] in pixels)
// e.g. {"type": "GamePlayGUI", "TextGUISTyle.fontSize": 18,
//       "TextGUISTyle.alignment": "MiddleCenter", "TextGUISTyle.normal.textColor": [1, 1, 1]}
#include <string>
#include <string_view>

#include "platform/assets/Texture.h"
#include "platform/core/Math.h"
#include "platform/world/AssetRef.h"

namespace platform {

class Fields;

/// Where content sits inside its rect: the nine anchors.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

const char* anchorName(TextAnchor a);
/// False (and `out` unchanged) for an unknown name.
bool anchorFromName(std::string_view name, TextAnchor& out);

struct GuiStyleState {
    /// The image stretched (nine-sliced by `border`) over the control; null = none.
    TextureHandle background;
    /// The image by resource path, used when `background` is null (scenes set this one).
    AssetRef backgroundPath{AssetKind::Texture};
    /// Drawn under the image; alpha 0 = nothing.
    Color fill{0.f, 0.f, 0.f, 0.f};
    Color textColor{1.f, 1.f, 1.f, 1.f};

    bool hasBackground() const { return background || !backgroundPath.empty() || fill.a > 0.f; }
};

struct GuiStyle {
    static constexpr int kDefaultFontSize = 16;
    static constexpr int kMaxFontSize = 512;

    GuiStyleState normal, hover, active;
    AssetRef font{AssetKind::Font};  ///< empty = the default font "DejaVuSans"
    int fontSize = 0;                ///< pixels per em; 0 = kDefaultFontSize
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool clipText = false;  ///< clip the text to the control's rect
    Vec4 border{0.f};       ///< left, right, top, bottom: nine-slice margins in texture pixels
    Vec4 padding{0.f};      ///< left, right, top, bottom: content inset in pixels

    /// The font size in use: 0 gives the default, the rest is clamped to [1, kMaxFontSize].
    int effectiveFontSize() const;
    const std::string& fontPath() const;
};

/// Lists a style's parts as fields named "<prefix>.<part>" (see the top of this file).
void describeStyle(Fields& f, std::string_view prefix, GuiStyle& style);
/// So that f("buttonStyle", buttonStyle) and field lists take a style like any field.
inline void describeField(Fields& f, const char* name, GuiStyle& style) {
    describeStyle(f, name, style);
}

}  // namespace platform
