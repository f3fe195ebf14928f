/*
 * Turns a text into glyphs in drawing order and remembers the result for each text and base
 * direction. On a cache miss make() decodes the text, gets embedding levels from FriBidi, picks a
 * font for each character, cuts the text into runs, orders them and has each run's font shape it.
 * The working buffers are members reused by each call, so one shaper cannot serve two threads at
 * once.
 */
#include "platform/gui/TextShaper.h"

#include <fribidi.h>

#include <algorithm>
#include <type_traits>

#include "platform/gui/Font.h"

namespace platform {

// The buffers' data() goes straight to FriBidi, so a FriBidi built with other types has to stop
// the build here.
static_assert(std::is_same_v<FriBidiCharType, uint32_t> &&
              std::is_same_v<FriBidiBracketType, uint32_t> &&
              std::is_same_v<FriBidiLevel, signed char> && std::is_same_v<FriBidiChar, uint32_t>);

namespace {

// Neighbouring characters that share level and font. start and count index code points, not bytes.
struct Run {
    size_t start = 0, count = 0;
    int level = 0;
    Font* font = nullptr;
};

// L2: from the highest level down to the lowest odd one, every stretch of runs at that
// level or above is reversed.
void orderRuns(std::vector<Run>& runs) {
    int highest = 0, lowestOdd = 255;
    for (const Run& r : runs) {
        highest = std::max(highest, r.level);
        if (r.level % 2 == 1) lowestOdd = std::min(lowestOdd, r.level);
    }
    // Runs A B C D at levels 0, 1, 2, 1: level 2 turns only C around, which changes nothing, then
    // level 1 reverses B C D and gives A D C B. Without an odd level lowestOdd stays 255 and
    // nothing moves. Only whole runs move here; the order inside a run is left to shapeRun().
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < runs.size() && runs[j].level >= level) ++j;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                         runs.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
}

}  // namespace

const TextShaper::Shaped& TextShaper::shape(std::string_view text, Direction base) {
    Cache& cache = cache_[static_cast<size_t>(base)];
    auto it = cache.find(text);
    if (it != cache.end()) return it->second;
    // The limit counts the entries of all directions together, and reaching it drops them all. A
    // reference from an earlier shape() may die here, so callers must finish with one result
    // before asking for the next.
    if (cached() >= kMaxCached) clear();
    Shaped& out = cache.emplace(std::string(text), Shaped{}).first->second;
    make(text, base, out);
    return out;
}

void TextShaper::clear() {
    for (Cache& c : cache_) c.clear();
}

size_t TextShaper::cached() const {
    size_t n = 0;
    for (const Cache& c : cache_) n += c.size();
    return n;
}

void TextShaper::make(std::string_view text, Direction base, Shaped& out) {
    codepoints_.clear();
    offsets_.clear();
    for (size_t i = 0; i < text.size();) {
        // Keeps the byte where each code point starts: a two-byte letter followed by "a" gives 0
        // and 2. The shaped clusters are turned back into byte offsets with it at the end.
        offsets_.push_back(static_cast<uint32_t>(i));
        const uint32_t cp = Font::nextCodepoint(text, i);
        codepoints_.push_back(cp == '\t' ? ' ' : cp);  // a tab is a blank, not a missing glyph
    }
    const size_t n = codepoints_.size();
    out.glyphs.clear();
    out.rightToLeft = base == Direction::RightToLeft;
    // An empty text keeps the direction asked for, and Auto counts as left to right.
    if (n == 0) return;

    // Levels: even left to right, odd right to left.
    types_.resize(n);
    brackets_.resize(n);
    levels_.resize(n);
    const auto len = static_cast<FriBidiStrIndex>(n);
    fribidi_get_bidi_types(codepoints_.data(), len, types_.data());
    fribidi_get_bracket_types(codepoints_.data(), len, types_.data(), brackets_.data());
    // With FRIBIDI_PAR_ON the text's first strong letter decides. The call below writes the
    // direction it found back into dir, which is why rightToLeft is set again after it.
    FriBidiParType dir = base == Direction::Auto          ? FRIBIDI_PAR_ON
                         : base == Direction::RightToLeft ? FRIBIDI_PAR_RTL
                                                          : FRIBIDI_PAR_LTR;
    if (!fribidi_get_par_embedding_levels_ex(types_.data(), brackets_.data(), len, &dir,
                                             levels_.data()))
        std::fill(levels_.begin(), levels_.end(),
                  static_cast<signed char>(base == Direction::RightToLeft));
    out.rightToLeft = FRIBIDI_IS_RTL(dir);
    // L1: blanks at the end of the line take the line's own level.
    const auto lineLevel = static_cast<signed char>(out.rightToLeft ? 1 : 0);
    for (size_t i = n; i-- > 0 && FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(types_[i]);)
        levels_[i] = lineLevel;

    // Each character's font: this one, or the fallback for what only the fallback has.
    // Marks and joiners stay with the letter before them.
    fonts_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t cp = codepoints_[i];
        const bool attached =
            i > 0 && (FRIBIDI_IS_EXPLICIT_OR_BN(types_[i]) || types_[i] == FRIBIDI_TYPE_NSM);
        if (attached || font_.covers(cp)) {
            // Sharing the font of the character before keeps a mark from starting a run by a font
            // change, so it can be shaped together with its letter. The first character has none
            // before it and is chosen like a letter.
            fonts_[i] = attached ? fonts_[i - 1] : &font_;
            continue;
        }
        Font* fallback = font_.fallback();  // loaded only by a text that needs it
        // A character that neither font covers stays with this font.
        fonts_[i] = fallback && fallback->covers(cp) ? fallback : &font_;
    }

    std::vector<Run> runs;
    for (size_t i = 0; i < n; ++i) {
        if (runs.empty() || runs.back().level != levels_[i] || runs.back().font != fonts_[i])
            runs.push_back({i, 0, levels_[i], fonts_[i]});
        runs.back().count++;
    }
    orderRuns(runs);

    std::vector<Font::RunGlyph> glyphs;
    for (const Run& r : runs) {
        glyphs.clear();
        // The whole text goes in with the run's range, and the clusters that come back index the
        // whole text too, so offsets_ can be read with them directly. An odd level asks for right
        // to left.
        r.font->shapeRun(codepoints_.data(), n, r.start, r.count, r.level % 2 == 1, glyphs);
        for (const Font::RunGlyph& g : glyphs) {
            const uint32_t at =
                g.cluster < n ? offsets_[g.cluster] : static_cast<uint32_t>(text.size());
            out.glyphs.push_back({r.font, g.index, at, g.advance, g.xOffset, g.yOffset});
        }
    }
}

}  // namespace platform
