#pragma once
// Walks a TrueType file before the rasteriser sees it. The rasteriser trusts every offset,
// length and count it reads, so a damaged font would make it read past the file or stop
// on an assertion; this check holds every table, cmap subtable and glyph it can reach to
// the file's bounds, and refuses what it could not draw safely.
#include <cstddef>
#include <string>

namespace platform {

class TrueTypeCheck {
  public:
    /// True when the font (a single TrueType font, not a collection, with glyf outlines)
    /// is safe to hand to the rasteriser; otherwise false and `why` says what is wrong.
    /// `glyphs` receives the number of glyphs (indexes at or past it must not be asked for).
    static bool check(const unsigned char* data, size_t size, int& glyphs, std::string& why);
};

}  // namespace platform
