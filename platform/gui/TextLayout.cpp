/*
 * Splits text into lines in build() and positions them in place(), which needs the widths and line
 * height that build() left behind. Lines hold byte offsets, not characters, so they are only
 * meaningful with the text they were built from.
 */
#include "platform/gui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/Font.h"

namespace platform {

void TextLayout::build(Font& font, int size, std::string_view text, float wrapWidth) {
    lines_.clear();
    const Font::Metrics m = font.metrics(size);
    lineHeight_ = m.lineHeight;
    ascent_ = m.ascent;
    const bool wrap = wrapWidth > 0.f;
    size_t paraBegin = 0;
    while (true) {
        size_t paraEnd = text.find('\n', paraBegin);
        if (paraEnd == std::string_view::npos) paraEnd = text.size();
        size_t lineBegin = paraBegin;
        size_t breakAt = std::string_view::npos;
        float breakWidth = 0.f, x = 0.f;
        for (size_t i = paraBegin; i < paraEnd;) {
            const size_t at = i;
            const uint32_t cp = Font::nextCodepoint(text, i);
            const float adv = font.glyph(size, cp).advance;
            if (cp == ' ') {
                // The width is noted before the blank is added, so a line broken here does not
                // count it. With advances of 10 and a wrap width of 45, "ab cde" gives "ab" at 20
                // and "cde" at 30.
                breakAt = at;
                breakWidth = x;
            } else if (wrap && at > lineBegin && x + adv > wrapWidth) {
                if (breakAt != std::string_view::npos) {
                    lines_.push_back({lineBegin, breakAt, breakWidth, {}});
                    // Scanning resumes just after the blank, so the glyphs already measured past
                    // it are measured again for the new line.
                    i = breakAt + 1;
                } else {
                    // With no blank to break at, the word is cut before the glyph that did not
                    // fit. The line already holds at least one glyph, so the loop advances however
                    // narrow the width is.
                    lines_.push_back({lineBegin, at, x, {}});
                    i = at;
                }
                lineBegin = i;
                breakAt = std::string_view::npos;
                x = 0.f;
                continue;
            }
            x += adv;
        }
        // Added even when the paragraph is empty: an empty text has one line, and a text ending in
        // a newline has an empty last line.
        lines_.push_back({lineBegin, paraEnd, x, {}});
        if (paraEnd >= text.size()) break;
        paraBegin = paraEnd + 1;
    }
}

void TextLayout::place(const Rect& area, TextAnchor anchor) {
    const int a = static_cast<int>(anchor);
    // The anchors are numbered row by row, so MiddleRight, 5, gives column 2 and row 1.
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
