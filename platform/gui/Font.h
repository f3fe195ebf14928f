#pragma once
// A TrueType font at any pixel size. Glyphs are rasterised on first use into one alpha
// atlas per font (all sizes share it); the atlas grows in height as needed, and its
// version goes up whenever its pixels change so the renderer uploads it again.
// Text is shaped (kerning, ligatures, joined scripts) run by run in font units, which
// do not depend on the size; a fallback font draws the characters this one lacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gui/TextShaper.h"
#include "platform/render/GuiDrawList.h"

namespace platform {

class Font {
  public:
    struct Glyph {
        float advance = 0.f;  ///< pen advance in pixels
        // Bitmap box relative to the pen on the baseline (y down), in pixels.
        int x0 = 0, y0 = 0, width = 0, height = 0;
        // Position in the atlas in pixels (valid when width and height are > 0).
        int atlasX = 0, atlasY = 0;
    };
    struct Metrics {
        float ascent = 0.f;      ///< baseline below the top of a line, pixels
        float lineHeight = 0.f;  ///< distance between two baselines, pixels
    };

    /// Null (and a log line naming the file) when the file is missing or not a font.
    static std::unique_ptr<Font> load(const std::string& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& file() const { return file_; }
    Metrics metrics(int size);
    /// The glyph of a code point at a size, rasterised into the atlas on first use.
    const Glyph& glyph(int size, uint32_t codepoint);
    /// The glyph of a glyph index (as shaping gives them) at a size.
    const Glyph& glyphAt(int size, uint32_t index);
    /// Width in pixels of the widest line of `text` ("\n" breaks lines), shaped.
    float measure(int size, std::string_view text);

    /// Pixels per font unit at a size.
    float scale(int size);
    /// True when the font has a glyph of its own for the code point.
    bool covers(uint32_t codepoint) const;

    /// One glyph of a shaped run, in font units (y up), in the order it is drawn.
    struct RunGlyph {
        uint32_t index = 0;    ///< glyph index
        uint32_t cluster = 0;  ///< index into the code points of the first one it draws
        int32_t advance = 0, xOffset = 0, yOffset = 0;
    };
    /// Shapes code points [start, start + count) of `text` (the rest is context, as for
    /// joining) in one direction; appends the glyphs from left to right.
    void shapeRun(const uint32_t* text, size_t length, size_t start, size_t count, bool rightToLeft,
                  std::vector<RunGlyph>& out);

    /// Where the font that draws what this one lacks comes from (not owned; it may give
    /// null: none). Asked once, when a text first needs it.
    void setFallback(std::function<Font*()> source);
    Font* fallback();
    /// The shaped runs of the texts laid out in this font, kept between frames.
    TextShaper& shaper() { return *shaper_; }

    const std::shared_ptr<GuiImage>& atlas() const { return atlas_; }
    /// True when the atlas ran out of room; glyphs that did not fit draw nothing until
    /// reset() starts it afresh (the GUI calls that before a paint pass).
    bool full() const { return full_; }
    void reset();

    /// Decodes one UTF-8 code point at `i` and advances it; bad bytes give U+FFFD.
    static uint32_t nextCodepoint(std::string_view s, size_t& i);

    static constexpr int kAtlasWidth = 1024;
    static constexpr int kMaxAtlasHeight = 4096;

  private:
    struct Impl;
    struct SizeCache;
    explicit Font(std::string file);
    SizeCache& sizeCache(int size);
    Glyph makeGlyph(SizeCache& sc, uint32_t index);
    bool place(int w, int h, int& x, int& y);

    std::string file_;
    std::unique_ptr<Impl> impl_;
    std::unordered_map<int, std::unique_ptr<SizeCache>> sizes_;
    int lastSize_ = -1;
    SizeCache* lastCache_ = nullptr;
    std::function<Font*()> fallbackSource_;
    Font* fallback_ = nullptr;
    std::unique_ptr<TextShaper> shaper_;
    std::shared_ptr<GuiImage> atlas_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    bool full_ = false;
};

}  // namespace platform
