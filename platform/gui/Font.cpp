#include "platform/gui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/assets/TrueTypeCheck.h"

namespace platform {

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int glyphs = 0;
};

struct Font::SizeCache {
    float scale = 1.f;
    Metrics metrics;
    // Most of the game's text is ASCII: those glyphs skip the hash lookup.
    std::array<Glyph, 128> ascii{};
    std::array<bool, 128> asciiReady{};
    std::unordered_map<uint32_t, Glyph> other;
};

namespace {
constexpr int kInitialAtlasHeight = 256;
constexpr int kGlyphPadding = 1;  // keeps neighbours out of bilinear filtering
}  // namespace

Font::Font(std::string file) : file_(std::move(file)), impl_(std::make_unique<Impl>()) {}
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
    if (!TrueTypeCheck::check(d.data(), d.size(), f->impl_->glyphs, why) ||
        !stbtt_InitFont(&f->impl_->info, d.data(), 0)) {
        logError("not a usable TrueType font: " + file + ": " + (why.empty() ? "unreadable" : why));
        return nullptr;
    }
    f->atlas_ = std::make_shared<GuiImage>();
    f->reset();
    return f;
}

void Font::reset() {
    sizes_.clear();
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
    if (size == lastSize_) return *lastCache_;
    auto& slot = sizes_[size];
    if (!slot) {
        slot = std::make_unique<SizeCache>();
        const stbtt_fontinfo& info = impl_->info;
        slot->scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(size));
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        slot->metrics.ascent = std::round(ascent * slot->scale);
        slot->metrics.lineHeight = std::round((ascent - descent + gap) * slot->scale);
    }
    lastSize_ = size;
    lastCache_ = slot.get();
    return *slot;
}

Font::Metrics Font::metrics(int size) { return sizeCache(size).metrics; }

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
        atlas_->alpha.resize(static_cast<size_t>(atlas_->width) * atlas_->height, 0);
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kGlyphPadding;
    shelfH_ = std::max(shelfH_, h + kGlyphPadding);
    return true;
}

Font::Glyph Font::makeGlyph(SizeCache& sc, uint32_t codepoint) {
    const stbtt_fontinfo& info = impl_->info;
    int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    if (index < 0 || index >= impl_->glyphs) index = 0;  // a map entry past the glyphs: the missing-glyph box
    Glyph g;
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info, index, &adv, &lsb);
    g.advance = adv * sc.scale;
    if (codepoint == ' ' || codepoint == '\t' || stbtt_IsGlyphEmpty(&info, index)) return g;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, index, sc.scale, sc.scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return g;
    int ax = 0, ay = 0;
    if (!place(w, h, ax, ay)) {
        if (!full_) logWarning("font atlas of " + file_ + " is full; it restarts next frame");
        full_ = true;
        return g;  // draws nothing this frame; the advance still lays text out right
    }
    stbtt_MakeGlyphBitmap(&info, atlas_->alpha.data() + static_cast<size_t>(ay) * atlas_->width + ax,
                          w, h, atlas_->width, sc.scale, sc.scale, index);
    atlas_->version++;
    g.x0 = x0;
    g.y0 = y0;
    g.width = w;
    g.height = h;
    g.atlasX = ax;
    g.atlasY = ay;
    return g;
}

const Font::Glyph& Font::glyph(int size, uint32_t codepoint) {
    SizeCache& sc = sizeCache(size);
    if (codepoint < 128) {
        if (!sc.asciiReady[codepoint]) {
            sc.ascii[codepoint] = makeGlyph(sc, codepoint);
            sc.asciiReady[codepoint] = true;
        }
        return sc.ascii[codepoint];
    }
    auto it = sc.other.find(codepoint);
    if (it != sc.other.end()) return it->second;
    return sc.other.emplace(codepoint, makeGlyph(sc, codepoint)).first->second;
}

float Font::measure(int size, std::string_view text) {
    float widest = 0.f, x = 0.f;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = nextCodepoint(text, i);
        if (cp == '\n') {
            widest = std::max(widest, x);
            x = 0.f;
            continue;
        }
        x += glyph(size, cp).advance;
    }
    return std::max(widest, x);
}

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
