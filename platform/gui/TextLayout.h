#pragma once
// Breaks a text into lines ("\n", and at blanks when word wrap is on) and places the lines
// in a rect by one of the nine anchors. Measurement and drawing share it, so what a
// script measures is what it gets.
#include <string_view>
#include <vector>

#include "platform/gui/GuiStyle.h"
#include "platform/core/Rect.h"

namespace platform {

class Font;

class TextLayout {
public:
    struct Line {
        size_t begin = 0, end = 0;  ///< byte range of the text, without the break
        float width = 0.f;          ///< pixels
        Vec2 origin{0.f};           ///< top-left of the line box (after place())
    };

    /// Lines of `text` at `size`. With wrapWidth > 0 a line that would be wider breaks at
    /// its last blank (or inside a word longer than the width).
    void build(Font& font, int size, std::string_view text, float wrapWidth);
    /// Sets each line's origin for the anchor inside `area` (whole pixels).
    void place(const Rect& area, TextAnchor anchor);

    const std::vector<Line>& lines() const { return lines_; }
    float lineHeight() const { return lineHeight_; }
    float ascent() const { return ascent_; }
    float width() const;
    float height() const { return lineHeight_ * static_cast<float>(lines_.size()); }

private:
    std::vector<Line> lines_;
    float lineHeight_ = 0.f;
    float ascent_ = 0.f;
};

}  // namespace platform
