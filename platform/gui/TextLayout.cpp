/*
 * Turns a text into lines of glyphs in two steps. build() shapes and breaks the text, and place()
 * then sets the line origins from the widths and line count build() left. Glyph pens count from
 * their own line's origin, so the same lines can be placed again in another area without a new
 * build().
 */
#include "platform/gui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/Font.h"

namespace platform {

// Pens start at 0 on each call, so one call has to cover exactly one line. textOffset turns the
// shaped piece's byte offsets into offsets in the whole text.
float TextLayout::addGlyphs(int size, const TextShaper::Shaped& shaped, size_t textOffset) {
    float pen = 0.f;
    for (const TextShaper::Glyph& g : shaped.glyphs) {
        const float k = g.font->scale(size);
        // Rasterised now, so the atlas has its final size for this text before any quad is made.
        glyphs_.push_back(
            {g.font,
             g.index,
             textOffset + g.cluster,
             pen,
             {static_cast<float>(g.xOffset) * k, -std::round(static_cast<float>(g.yOffset) * k)},
             &g.font->glyphAt(size, g.index)});
        pen += static_cast<float>(g.advance) * k;
    }
    return pen;
}

void TextLayout::build(Font& font, int size, std::string_view text, float wrapWidth) {
    lines_.clear();
    glyphs_.clear();
    const Font::Metrics m = font.metrics(size);
    lineHeight_ = m.lineHeight;
    ascent_ = m.ascent;
    const bool wrap = wrapWidth > 0.f;
    TextShaper& shaper = font.shaper();
    size_t paraBegin = 0;
    // Runs at least once, so an empty text still has one empty line, and "a\n" has two.
    while (true) {
        size_t paraEnd = text.find('\n', paraBegin);
        if (paraEnd == std::string_view::npos) paraEnd = text.size();
        const std::string_view para = text.substr(paraBegin, paraEnd - paraBegin);
        const TextShaper::Shaped& whole = shaper.shape(para);
        // Copied now because `whole` lives in the shaper's cache, which a later shape() may clear.
        const bool rtl = whole.rightToLeft;
        const size_t firstLine = lines_.size();
        const size_t glyphsBegin = glyphs_.size();
        const float wholeWidth = addGlyphs(size, whole, paraBegin);
        if (wrap && wholeWidth > wrapWidth) {
            // Break on the logical text by each character's share of the shaped widths.
            widths_.assign(para.size() + 1, 0.f);
            // A glyph's advance is the distance to the next pen, and it is booked on the first
            // byte of its cluster. A ligature over bytes 3 to 5 puts its whole width on byte 3 and
            // leaves 0 on the others.
            for (size_t gi = glyphsBegin; gi < glyphs_.size(); ++gi) {
                const Glyph& g = glyphs_[gi];
                const float next = gi + 1 < glyphs_.size() ? glyphs_[gi + 1].pen : wholeWidth;
                widths_[g.cluster - paraBegin] += next - g.pen;
            }
            size_t lineBegin = paraBegin;
            size_t breakAt = std::string_view::npos;
            float breakWidth = 0.f, x = 0.f;
            for (size_t i = paraBegin; i < paraEnd;) {
                const size_t at = i;
                const uint32_t cp = Font::nextCodepoint(text, i);
                const float adv = widths_[at - paraBegin];
                // A blank is only noted and never starts a new line itself, so blanks may run past
                // the wrap width.
                if (cp == ' ') {
                    breakAt = at;
                    breakWidth = x;
                } else if (at > lineBegin && x + adv > wrapWidth) {
                    // With characters 10 wide and a wrap width of 50, "aaa bbb" overflows at its
                    // second b: the line ends at the blank with width 30, and measuring starts
                    // again at the first b. The blank belongs to neither line.
                    if (breakAt != std::string_view::npos) {
                        lines_.push_back({lineBegin, breakAt, breakWidth, {}});
                        i = breakAt + 1;
                    } else {
                        lines_.push_back({lineBegin, at, x, {}});
                        // Without a blank, the character that did not fit opens the next line.
                        // Since `at` is past lineBegin here, each line takes at least one
                        // character and the loop moves on.
                        i = at;
                    }
                    lineBegin = i;
                    breakAt = std::string_view::npos;
                    x = 0.f;
                    continue;
                }
                x += adv;
            }
            lines_.push_back({lineBegin, paraEnd, x, {}});
            // Each line is shaped on its own (joining and kerning stop at a break) and
            // reordered within itself.
            glyphs_.resize(glyphsBegin);
            // The paragraph's direction is passed on, as a line holding only Latin words of a
            // right-to-left paragraph would otherwise be taken for left to right.
            const TextShaper::Direction dir =
                rtl ? TextShaper::Direction::RightToLeft : TextShaper::Direction::LeftToRight;
            for (size_t li = firstLine; li < lines_.size(); ++li) {
                Line& l = lines_[li];
                l.glyphBegin = glyphs_.size();
                // Replaces the width estimated while breaking, since shaping the line alone can
                // change its advances.
                l.width = addGlyphs(size, shaper.shape(text.substr(l.begin, l.end - l.begin), dir),
                                    l.begin);
                l.glyphEnd = glyphs_.size();
                l.rightToLeft = rtl;
            }
        } else {
            lines_.push_back(
                {paraBegin, paraEnd, wholeWidth, {}, glyphsBegin, glyphs_.size(), rtl});
        }
        if (paraEnd >= text.size()) break;
        paraBegin = paraEnd + 1;
    }
}

void TextLayout::place(const Rect& area, TextAnchor anchor) {
    const int a = static_cast<int>(anchor);
    // Takes the anchors as numbered row by row from the top left: 5 gives column 2 and row 1, the
    // right edge at middle height.
    const int col = a % 3, row = a / 3;
    const float h = height();
    float y = area.y;
    if (row == 1) y = area.y + (area.height - h) * 0.5f;
    if (row == 2) y = area.yMax() - h;
    y = std::round(y);
    for (Line& l : lines_) {
        float x = area.x;
        if (col == 1) x = area.x + (area.width - l.width) * 0.5f;
        if (col == 2) x = area.xMax() - l.width;
        l.origin = {std::round(x), y};
        y += lineHeight_;
    }
}

float TextLayout::width() const {
    float w = 0.f;
    for (const Line& l : lines_) w = std::max(w, l.width);
    return w;
}

}  // namespace platform
