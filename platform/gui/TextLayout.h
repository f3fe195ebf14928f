#pragma once
// Breaks a text into lines ("\n", and at blanks when word wrap is on) and places the lines
// in a rect by one of the nine anchors. Measurement and drawing share it, so what a
// script measures is what it gets. Each paragraph is shaped as a whole and broken where
// its characters' widths say; a line that is a part of it is shaped again on its own, in
// the paragraph's direction, and its glyphs come in the order they are drawn (left to
// right: a right-to-left line's first letter is its last glyph).
#include <string_view>
#include <vector>

#include "platform/core/Rect.h"
#include "platform/gui/Font.h"
#include "platform/gui/GuiStyle.h"
#include "platform/gui/TextShaper.h"

namespace platform {

class TextLayout {
  public:
    struct Line {
        size_t begin = 0, end = 0;            ///< byte range of the text, without the break
        float width = 0.f;                    ///< pixels
        Vec2 origin{0.f};                     ///< top-left of the line box (after place())
        size_t glyphBegin = 0, glyphEnd = 0;  ///< its range of glyphs()
        bool rightToLeft = false;             ///< the direction of its paragraph
    };
    struct Glyph {
        Font* font = nullptr;  ///< the font that draws it (the text's font or its fallback)
        uint32_t index = 0;    ///< glyph index in that font
        size_t cluster = 0;    ///< byte offset in the text of the first character it draws
        float pen = 0.f;       ///< pen position from the line's origin, pixels
        Vec2 offset{0.f};      ///< of the glyph from the pen, pixels, y down
        const Font::Glyph* bitmap =
            nullptr;  ///< its place in the font's atlas (until the font's reset())
    };

    /// Lines of `text` at `size`. With wrapWidth > 0 a line that would be wider breaks at
    /// its last blank (or inside a word longer than the width).
    void build(Font& font, int size, std::string_view text, float wrapWidth);
    /// Sets each line's origin for the anchor inside `area` (whole pixels).
    void place(const Rect& area, TextAnchor anchor);

    const std::vector<Line>& lines() const { return lines_; }
    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    float lineHeight() const { return lineHeight_; }
    float ascent() const { return ascent_; }
    float width() const;
    float height() const { return lineHeight_ * static_cast<float>(lines_.size()); }

  private:
    /// Appends the glyphs of a shaped line to glyphs_ (rasterising them) and gives its width.
    float addGlyphs(int size, const TextShaper::Shaped& shaped, size_t textOffset);

    std::vector<Line> lines_;
    std::vector<Glyph> glyphs_;
    std::vector<float>
        widths_;  // per byte of a paragraph: the advance of the cluster starting there
    float lineHeight_ = 0.f;
    float ascent_ = 0.f;
};

}  // namespace platform
