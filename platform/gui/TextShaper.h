#pragma once
// Puts one line of text (no "\n") into the order it is drawn in: the bidirectional
// algorithm gives every character its level, the line is cut into runs of one level and
// one font (the font, or its fallback for what the font lacks), each run is shaped in its
// direction, and the runs are ordered right to left where the levels say so. Results are
// kept per text, so a HUD string shaped once costs a lookup a frame after.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class Font;

class TextShaper {
  public:
    enum class Direction { Auto, LeftToRight, RightToLeft };
    struct Glyph {
        Font* font = nullptr;  ///< the font that draws it
        uint32_t index = 0;    ///< glyph index in that font
        uint32_t cluster = 0;  ///< byte offset in the text of the first character it draws
        int32_t advance = 0, xOffset = 0, yOffset = 0;  ///< font units of `font`, y up
    };
    struct Shaped {
        std::vector<Glyph> glyphs;  ///< from left to right as drawn
        bool rightToLeft =
            false;  ///< the line's own direction (its first strong letter's with Auto)
    };

    explicit TextShaper(Font& font) : font_(font) {}
    /// The shaped line; the reference holds until the next call.
    const Shaped& shape(std::string_view text, Direction base = Direction::Auto);
    void clear();
    size_t cached() const;

    /// At most this many texts are kept; past it the cache starts afresh.
    static constexpr size_t kMaxCached = 1024;

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Cache = std::unordered_map<std::string, Shaped, Hash, std::equal_to<>>;

    void make(std::string_view text, Direction base, Shaped& out);

    Font& font_;
    std::array<Cache, 3> cache_;  // by Direction
    // Scratch space of make(), kept to spare the allocations.
    std::vector<uint32_t> codepoints_, offsets_;
    std::vector<uint32_t> types_, brackets_;
    std::vector<signed char> levels_;
    std::vector<Font*> fonts_;
};

}  // namespace platform
