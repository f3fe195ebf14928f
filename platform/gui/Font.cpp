/*
 * Loads a TrueType file into three libraries and serves text layout from it: shapeRun turns code
 * points into glyph indices in font units, and glyphAt turns an index into a bitmap at a pixel
 * size. A glyph is rasterised on first use at a size, kept in that size's cache and packed into
 * the atlas all sizes share. Once the atlas cannot grow, new glyphs come without a bitmap until
 * reset. Reset destroys the caches, so glyph references must not be held across it.
 */
#include "platform/gui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/assets/TrueTypeCheck.h"
#include "platform/core/Log.h"
#include "platform/gui/TextLayout.h"

namespace platform {

// The file's bytes serve three readers: FreeType holds the face (its character map and
// tables), HarfBuzz shapes from those tables, and stb_truetype rasterises the glyphs.
struct Font::Impl {
    // The FreeType face and the stb_truetype info point into these bytes rather than copying them,
    // so the vector must not change or go away before they do.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int glyphs = 0;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = nullptr;

    // Goes from user to used: the shaper refers to the face, and closing the library would also
    // destroy a face still open in it.
    ~Impl() {
        if (buffer) hb_buffer_destroy(buffer);
        if (shaper) hb_font_destroy(shaper);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

struct Font::SizeCache {
    float scale = 1.f;
    Metrics metrics;
    // Most of the game's text is ASCII: those glyphs skip the hash lookup.
    std::array<const Glyph*, 128> ascii{};
    // A map node keeps its address when the map grows, so the pointers in ascii and the references
    // glyphAt returns survive later insertions.
    std::unordered_map<uint32_t, Glyph> byIndex;
};

namespace {
constexpr int kInitialAtlasHeight = 256;
constexpr int kGlyphPadding = 1;  // keeps neighbours out of bilinear filtering
}  // namespace

Font::Font(std::string file)
    : file_(std::move(file)),
      impl_(std::make_unique<Impl>()),
      shaper_(std::make_unique<TextShaper>(*this)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logError("cannot open font " + file);
        return nullptr;
    }
    std::unique_ptr<Font> f(new Font(file));
    f->impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const auto& d = f->impl_->data;
    std::string why;
    // The check comes first because stb_truetype does not range-check the offsets it reads from
    // the tables. It also fills in the glyph count that glyphAt compares indices with.
    if (!TrueTypeCheck::check(d.data(), d.size(), f->impl_->glyphs, why) ||
        !stbtt_InitFont(&f->impl_->info, d.data(), 0)) {
        logError("not a usable TrueType font: " + file + ": " + (why.empty() ? "unreadable" : why));
        return nullptr;
    }
    Impl& im = *f->impl_;
    // From here a failure can simply return: Impl's destructor frees whichever handles exist by
    // then.
    if (FT_Init_FreeType(&im.library) != 0 ||
        FT_New_Memory_Face(im.library, d.data(), static_cast<FT_Long>(d.size()), 0, &im.face) !=
            0 ||
        !FT_IS_SCALABLE(im.face) || im.face->units_per_EM == 0) {
        logError("not a usable TrueType font: " + file + ": its face does not load for shaping");
        return nullptr;
    }
    // Shaping in font units (the scale is one unit per unit), whatever the size.
    hb_face_t* face = hb_ft_face_create_referenced(im.face);
    im.shaper = hb_font_create(face);
    // The font holds its own reference to the face, so this only gives up the local one.
    hb_face_destroy(face);
    hb_font_set_scale(im.shaper, im.face->units_per_EM, im.face->units_per_EM);
    im.buffer = hb_buffer_create();
    if (!hb_buffer_allocation_successful(im.buffer)) {
        logError("no memory to shape text in " + file);
        return nullptr;
    }
    f->atlas_ = std::make_shared<GuiImage>();
    f->reset();
    return f;
}

void Font::reset() {
    // The cached glyphs name atlas pixels that are wiped below. lastSize_ has to be cleared along
    // with them, or sizeCache would return a destroyed cache for that size.
    sizes_.clear();
    shaper_->clear();
    lastSize_ = -1;
    lastCache_ = nullptr;
    atlas_->width = kAtlasWidth;
    atlas_->height = kInitialAtlasHeight;
    atlas_->alpha.assign(static_cast<size_t>(kAtlasWidth) * kInitialAtlasHeight, 0);
    atlas_->version++;
    shelfX_ = shelfY_ = shelfH_ = 0;
    full_ = false;
}

Font::SizeCache& Font::sizeCache(int size) {
    // Repeated calls for one size skip the map. The pointer stays good while other sizes are
    // added, because each cache is its own heap object.
    if (size == lastSize_) return *lastCache_;
    auto& slot = sizes_[size];
    if (!slot) {
        slot = std::make_unique<SizeCache>();
        const stbtt_fontinfo& info = impl_->info;
        slot->scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(size));
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        slot->metrics.ascent = std::round(ascent * slot->scale);
        // Descent is negative below the baseline, so subtracting it adds height: 800, -200 and a
        // gap of 100 at scale 0.02 give 1100 * 0.02 = 22 pixels.
        slot->metrics.lineHeight = std::round((ascent - descent + gap) * slot->scale);
    }
    lastSize_ = size;
    lastCache_ = slot.get();
    return *slot;
}

Font::Metrics Font::metrics(int size) {
    return sizeCache(size).metrics;
}

float Font::scale(int size) {
    return sizeCache(size).scale;
}

// Packs glyphs left to right on shelves as tall as their tallest glyph. With shelfX_ at 1000, a
// glyph 30 wide needs 31 with padding, passes 1024 and opens a new shelf below at x 0. Returns
// false when the glyph is too wide or the atlas is at its height limit.
bool Font::place(int w, int h, int& x, int& y) {
    if (w + kGlyphPadding > kAtlasWidth) return false;
    if (shelfX_ + w + kGlyphPadding > kAtlasWidth) {
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    while (shelfY_ + h + kGlyphPadding > atlas_->height) {
        if (atlas_->height >= kMaxAtlasHeight) return false;
        // Doubling the height keeps every placed glyph's pixel position.
        atlas_->height *= 2;
        // The width stays the same, so this only appends empty rows. makeGlyph raises the version
        // once the new pixels are in.
        atlas_->alpha.resize(static_cast<size_t>(atlas_->width) * atlas_->height, 0);
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kGlyphPadding;
    shelfH_ = std::max(shelfH_, h + kGlyphPadding);
    return true;
}

Font::Glyph Font::makeGlyph(SizeCache& sc, uint32_t glyphIndex) {
    const stbtt_fontinfo& info = impl_->info;
    const int index = static_cast<int>(glyphIndex);
    Glyph g;
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info, index, &adv, &lsb);
    g.advance = adv * sc.scale;
    // A space, for example, has an advance but no outline. It takes no atlas room, and its zero
    // width tells the drawing code to skip it.
    if (stbtt_IsGlyphEmpty(&info, index)) return g;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, index, sc.scale, sc.scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return g;
    int ax = 0, ay = 0;
    if (!place(w, h, ax, ay)) {
        if (!full_) logWarning("font atlas of " + file_ + " is full; it restarts next frame");
        // The caller caches this blank glyph too, so it stays blank until reset even if a smaller
        // glyph would still fit.
        full_ = true;
        return g;  // draws nothing this frame; the advance still lays text out right
    }
    stbtt_MakeGlyphBitmap(&info,
                          atlas_->alpha.data() + static_cast<size_t>(ay) * atlas_->width + ax, w, h,
                          atlas_->width, sc.scale, sc.scale, index);
    atlas_->version++;
    g.x0 = x0;
    g.y0 = y0;
    g.width = w;
    g.height = h;
    g.atlasX = ax;
    g.atlasY = ay;
    return g;
}

const Font::Glyph& Font::glyphAt(int size, uint32_t index) {
    SizeCache& sc = sizeCache(size);
    // An index past the glyphs (a map entry or a shaping result gone wrong): the missing-glyph box.
    if (index >= static_cast<uint32_t>(impl_->glyphs)) index = 0;
    auto it = sc.byIndex.find(index);
    if (it != sc.byIndex.end()) return it->second;
    return sc.byIndex.emplace(index, makeGlyph(sc, index)).first->second;
}

const Font::Glyph& Font::glyph(int size, uint32_t codepoint) {
    SizeCache& sc = sizeCache(size);
    if (codepoint < 128 && sc.ascii[codepoint]) return *sc.ascii[codepoint];
    const int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
    const Glyph& g = glyphAt(size, index < 0 ? 0u : static_cast<uint32_t>(index));
    if (codepoint < 128) sc.ascii[codepoint] = &g;
    return g;
}

void Font::setFallback(std::function<Font*()> source) {
    fallbackSource_ = std::move(source);
    fallback_ = nullptr;
}

// The source is asked once and then dropped, so a null answer is final as well. A font offered as
// its own fallback counts as none.
Font* Font::fallback() {
    if (fallbackSource_) {
        Font* f = fallbackSource_();
        fallbackSource_ = nullptr;
        fallback_ = f == this ? nullptr : f;
    }
    return fallback_;
}

bool Font::covers(uint32_t codepoint) const {
    return FT_Get_Char_Index(impl_->face, codepoint) != 0;
}

void Font::shapeRun(const uint32_t* text, size_t length, size_t start, size_t count,
                    bool rightToLeft, std::vector<RunGlyph>& out) {
    hb_buffer_t* buf = impl_->buffer;
    // Also forgets the last run's direction and script, so the guess below starts afresh; that
    // guess fills in only what is still unset and keeps the direction given here.
    hb_buffer_clear_contents(buf);
    hb_buffer_add_codepoints(buf, text, static_cast<int>(length), static_cast<unsigned>(start),
                             static_cast<int>(count));
    hb_buffer_set_direction(buf, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buf);
    hb_shape(impl_->shaper, buf, nullptr, 0);
    unsigned n = 0;
    // After shaping, the codepoint field holds a glyph index. Right-to-left runs come out in
    // visual order, so appending them in sequence is already left to right.
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, nullptr);
    for (unsigned i = 0; i < n; ++i)
        out.push_back({info[i].codepoint, info[i].cluster, pos[i].x_advance, pos[i].x_offset,
                       pos[i].y_offset});
}

float Font::measure(int size, std::string_view text) {
    TextLayout layout;
    layout.build(*this, size, text, 0.f);
    return layout.width();
}

// Needs i < s.size(). The bytes E2 82 AC give 0x02, then 0x82, then 0x20AC. A byte that does not
// continue the sequence is left unread, so C3 41 decodes to U+FFFD and then 'A'.
uint32_t Font::nextCodepoint(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = 0;
    uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace platform
