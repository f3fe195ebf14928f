// Text: line breaks, word wrap, the nine anchors, sizes, and the font atlas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "GuiTestWorld.h"
#include "platform/core/Log.h"
#include "platform/gui/Font.h"
#include "platform/gui/TextLayout.h"

namespace guitest {
namespace {

// Follows text from the font file to the painted quads. The layout tests call Font and TextLayout
// directly and compare lines, widths and glyph order, while the label tests draw through
// GuiTestWorld and measure the quads that carry an atlas. Expected sizes come from a second Font
// loaded here, so they follow the font's own metrics instead of fixed pixel numbers. The last test
// edits the font's bytes in memory, writes them to a temporary file and expects Font::load to
// refuse it. A failed load here is only recorded and returns null, so callers that go on to use
// the font assert it first.
std::unique_ptr<Font> defaultFont() {
    auto f = Font::load(std::string(CORVANE_ASSET_DIR) + "/fonts/DejaVuSans.ttf");
    EXPECT_TRUE(f);
    return f;
}

// A line's begin and end are byte offsets, end exclusive, so text must be the same string the
// layout was built from.
std::vector<std::string> lineTexts(const TextLayout& l, std::string_view text) {
    std::vector<std::string> out;
    for (const auto& line : l.lines())
        out.emplace_back(text.substr(line.begin, line.end - line.begin));
    return out;
}

// The box around the glyph quads of a pass.
Rect inkBounds(const std::vector<GuiQuad>& quads) {
    // The box starts inside out so that the first glyph sets all four sides. With no glyph quads
    // the width comes out negative, which is why callers can test for ink with width > 0.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const GuiQuad& q : quads) {
        if (!q.atlas) continue;
        x0 = std::min(x0, q.rect.x);
        y0 = std::min(y0, q.rect.y);
        x1 = std::max(x1, q.rect.x + q.rect.z);
        y1 = std::max(y1, q.rect.y + q.rect.w);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST(GuiTextLayout, BreaksAtNewlinesAndWrapsAtBlanks) {
    auto font = defaultFont();
    ASSERT_TRUE(font);
    const int size = 20;
    // This is the width of the two words "aaa bbb" with their blank. The cases add one pixel to
    // such widths so that rounding cannot push the last word over the limit.
    const float aaa = font->measure(size, "aaa bbb");
    struct Case {
        const char* text;
        float wrap;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one\ntwo\n\nfour", 0.f, {"one", "two", "", "four"}},
        {"trailing\n", 0.f, {"trailing", ""}},
        {"aaa bbb ccc", 0.f, {"aaa bbb ccc"}},
        {"aaa bbb ccc", aaa + 1.f, {"aaa bbb", "ccc"}},
        {"aaa bbb\nccc ddd", font->measure(size, "bbb") + 1.f, {"aaa", "bbb", "ccc", "ddd"}},
        // A word longer than the width breaks inside itself rather than overflow.
        {"abcdefghij", font->measure(size, "abcd") + 1.f, {"abcd", "efgh", "ij"}},
        {"", 100.f, {""}},
    };
    // One layout serves every case, so build has to replace the previous lines, not add to them.
    TextLayout layout;
    for (const Case& c : cases) {
        layout.build(*font, size, c.text, c.wrap);
        EXPECT_EQ(lineTexts(layout, c.text), c.lines) << c.text;
        for (const auto& line : layout.lines()) {
            // A wrap of 0 means no wrapping, so there is no width to hold the lines to.
            if (c.wrap > 0.f) {
                EXPECT_LE(line.width, c.wrap) << c.text;
            }
        }
    }
    layout.build(*font, size, "a\nb\nc", 0.f);
    EXPECT_FLOAT_EQ(layout.height(), 3 * font->metrics(size).lineHeight);
}

TEST(GuiTextLayout, SizeScalesTheTextAndUtf8IsDecoded) {
    auto font = defaultFont();
    ASSERT_TRUE(font);
    const float w16 = font->measure(16, "Targets (3-10)");
    const float w48 = font->measure(48, "Targets (3-10)");
    EXPECT_NEAR(w48 / w16, 3.f, 0.1f);
    EXPECT_GT(font->metrics(48).lineHeight, 2.5f * font->metrics(16).lineHeight);
    // Two bytes, one glyph; a broken sequence is one replacement glyph, not a crash.
    EXPECT_FLOAT_EQ(font->measure(20, "\xC3\xA9"), font->glyph(20, 0xE9).advance);
    // The byte 0xC3 opens a two-byte sequence that never continues, so it is measured as U+FFFD.
    EXPECT_FLOAT_EQ(font->measure(20, "\xC3"), font->glyph(20, 0xFFFD).advance);
    // Text of several lines measures as wide as its widest line, here "cdef", not as the sum of
    // the lines.
    EXPECT_FLOAT_EQ(font->measure(20, "ab\ncdef\ng"), font->measure(20, "cdef"));
}

TEST(GuiTextLayout, KerningComesFromTheFont) {
    auto font = defaultFont();
    ASSERT_TRUE(font);
    // DejaVu kerns these pairs: shaped, each is narrower than its two advances.
    for (const char* pair : {"AV", "To", "LT"}) {
        // The letters are ASCII, so each byte is also its code point. The cast keeps a signed char
        // from being widened as a negative number.
        const float apart = font->glyph(30, static_cast<unsigned char>(pair[0])).advance +
                            font->glyph(30, static_cast<unsigned char>(pair[1])).advance;
        EXPECT_LT(font->measure(30, pair), apart - 1.f) << pair;
    }
    EXPECT_FLOAT_EQ(font->measure(30, "oo"), 2 * font->glyph(30, 'o').advance);  // no kern there
}

TEST(GuiTextLayout, RightToLeftTextBreaksOnItsLogicalWordsAndEachLineRunsRightToLeft) {
    auto font = defaultFont();
    ASSERT_TRUE(font);
    // Both words are four letters of two bytes, 8 bytes in all, so after the blank the second word
    // starts at byte 9.
    const std::string salaam = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85",
                      kalaam = "\xD9\x83\xD9\x84\xD8\xA7\xD9\x85";
    const std::string text = salaam + " " + kalaam + " " + salaam;
    TextLayout layout;
    // The limit fits two words and a pixel, which sends the third word to the second line.
    layout.build(*font, 20, text, font->measure(20, salaam + " " + kalaam) + 1.f);
    ASSERT_EQ(lineTexts(layout, text), (std::vector<std::string>{salaam + " " + kalaam, salaam}));
    const TextLayout::Line& first = layout.lines()[0];
    EXPECT_TRUE(first.rightToLeft);
    ASSERT_GT(first.glyphEnd, first.glyphBegin);
    // Drawn from the left: the second word's last letter first, the first word's first letter last.
    EXPECT_EQ(layout.glyphs()[first.glyphEnd - 1].cluster, 0u);
    // A cluster is the byte offset of the text a glyph came from, so the leftmost glyph must come
    // from byte 9 or later.
    EXPECT_GE(layout.glyphs()[first.glyphBegin].cluster, salaam.size() + 1);
    // Lam and alef are one glyph: fewer glyphs than letters.
    EXPECT_LT(first.glyphEnd - first.glyphBegin, 8u);
    // Glyphs are stored from left to right even in a right-to-left line, so the pen must grow
    // strictly.
    for (size_t k = first.glyphBegin + 1; k < first.glyphEnd; ++k)
        EXPECT_GT(layout.glyphs()[k].pen, layout.glyphs()[k - 1].pen);
}

TEST(GuiText, LabelsSitAtEachOfTheNineAnchors) {
    const Rect area{100, 100, 400, 300};
    // The cast below relies on TextAnchor running row by row from 0 to 8, so that a % 3 is the
    // column and a / 3 the row.
    for (int a = 0; a < 9; ++a) {
        GuiTestWorld t;
        GuiStyle style;
        style.fontSize = 24;
        style.alignment = static_cast<TextAnchor>(a);
        t.probe->gui = [&] { Gui::label(area, "Hi", style); };
        t.frame();
        const Rect ink = inkBounds(t.quads());
        ASSERT_GT(ink.width, 0.f) << anchorName(style.alignment);
        // Ink edge against rect edge: left/top, centre, right/bottom by column and row.
        const float k = 0.5f * static_cast<float>(a % 3), m = 0.5f * static_cast<float>(a / 3);
        // For a = 5, k is 1 and m is 0.5, so the ink's right edge is held against x = 500 and its
        // vertical middle against y = 250.
        const float inkX = ink.x + ink.width * k, areaX = area.x + area.width * k;
        const float inkY = ink.y + ink.height * m, areaY = area.y + area.height * m;
        EXPECT_NEAR(inkX, areaX, 4.f) << anchorName(style.alignment);  // side bearings
        EXPECT_NEAR(inkY, areaY, 8.f) << anchorName(style.alignment);  // line box vs ink
    }
}

TEST(GuiText, WrappedCentredLinesStayInsideAndCalcSizeMatchesTheFont) {
    GuiTestWorld t;
    GuiStyle style;
    style.fontSize = 18;
    style.wordWrap = true;
    style.alignment = TextAnchor::UpperCenter;
    style.padding = {10, 10, 5, 5};
    const std::string text =
        "Apache is a four-blade, twin-engine \nattack helicopter with a tailwheel-type";
    // Ten pixels of padding on both sides leave 180 for the text, so both halves of it have to
    // wrap.
    const Rect r{50, 50, 200, 400};
    Vec2 size{0.f};
    float height = 0.f;
    // The sizes are asked for inside the script's GUI pass and carried out by reference, to be
    // compared after the frame.
    t.probe->gui = [&] {
        Gui::label(r, text, style);
        size = Gui::calcSize("Targets (3-10)", style);
        height = Gui::calcHeight(text, style, r.width);
    };
    t.frame();
    const Rect ink = inkBounds(t.quads());
    // The 2 pixels of slack allow for glyph ink that reaches slightly beyond its advance box.
    EXPECT_GE(ink.x, r.x + 10 - 2);
    EXPECT_LE(ink.xMax(), r.xMax() - 10 + 2);
    auto font = defaultFont();
    const float lineH = font->metrics(18).lineHeight;
    // Padding counts on both sides: 10 + 10 across and 5 + 5 down. The string stays on one line
    // although the style wraps words.
    EXPECT_FLOAT_EQ(size.x, font->measure(18, "Targets (3-10)") + 20);
    EXPECT_FLOAT_EQ(size.y, lineH + 10);
    EXPECT_GE(height, 4 * lineH + 10);  // at least two wraps in each of the two lines
    EXPECT_LE(ink.yMax(), r.y + height + 2);
}

TEST(GuiText, ColourTintAndClipping) {
    GuiTestWorld t;
    GuiStyle style;
    style.normal.textColor = {1, 0.5f, 0, 1};
    style.clipText = true;
    t.probe->gui = [&] {
        // The GUI colour multiplies the style's text colour: alpha becomes 1 * 0.5, while red,
        // green and blue are multiplied by 1 and stay as they are.
        Gui::setColor({1, 1, 1, 0.5f});
        Gui::label({10, 10, 30, 40}, "a long line that leaves its rect", style);
    };
    t.frame();
    ASSERT_FALSE(t.quads().empty());
    for (const GuiQuad& q : t.quads()) {
        EXPECT_EQ(q.color, (Color{1, 0.5f, 0, 0.5f}));
        // The clip is position and size, so its right edge lies at 10 + 30 = 40, the limit checked
        // next.
        EXPECT_EQ(q.clip, (Vec4{10, 10, 30, 40}));
        EXPECT_LT(q.rect.x, 40.f);  // glyphs wholly past the rect are dropped
    }
}

TEST(GuiText, AtlasGrowthKeepsEarlierQuadsOnTheirGlyphs) {
    GuiTestWorld t;
    GuiStyle small, big;
    small.fontSize = 12;
    t.probe->gui = [&] {
        Gui::label({0, 0, 300, 40}, "Qg", small);
        // Seven sizes from 60 to 300 ask for 26 new glyphs each, which forces the atlas to grow
        // after the small label's quads were made.
        for (int s = 60; s <= 300; s += 40) {
            big.fontSize = s;
            Gui::label({0, 50, 800, 500}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", big);
        }
    };
    t.frame();
    ASSERT_GE(t.quads().size(), 2u);
    const auto atlas = t.quads()[0].atlas;
    ASSERT_TRUE(atlas);
    ASSERT_GT(atlas->height, 256);  // it did grow during the pass
    // This separate font is asked for the 12-pixel Q first, just as the drawn text did, so its
    // atlas position can serve as the reference. Asking it for other glyphs beforehand could move
    // the Q.
    auto font = defaultFont();
    // The first quads were made before the growth; their v must match the final size.
    const Font::Glyph& q = font->glyph(12, 'Q');
    // Multiplying v by the final height must give back the glyph's pixel row. A v of 0.25 made for
    // row 64 of a 256-pixel atlas would point at row 128 of a 512-pixel one if growth left it
    // alone.
    EXPECT_FLOAT_EQ(t.quads()[0].uv.y * atlas->height, static_cast<float>(q.atlasY));
    EXPECT_FLOAT_EQ(t.quads()[0].uv.w * atlas->height, static_cast<float>(q.atlasY + q.height));
    for (const GuiQuad& quad : t.quads()) {
        EXPECT_GE(quad.uv.y, 0.f);
        EXPECT_LE(quad.uv.w, 1.f);
    }
    // The same text is drawn again, so an unchanged version shows that the glyphs were reused.
    const unsigned version = atlas->version;
    t.frame();  // nothing new to rasterise
    EXPECT_EQ(atlas->version, version);
}

TEST(GuiText, MissingFontFallsBackToTheDefault) {
    GuiTestWorld t;
    std::vector<std::string> errors;
    setLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    GuiStyle style;
    style.font = {AssetKind::Font, "NoSuchFont"};
    style.normal.backgroundPath = {AssetKind::Texture, "No/SuchTexture"};
    t.probe->gui = [&] { Gui::label({0, 0, 200, 50}, "still drawn", style); };
    t.frame();
    // The second frame meets the same two problems; reporting them again would give four lines
    // instead of two.
    t.frame();
    setLogSink({});
    EXPECT_GT(inkBounds(t.quads()).width, 0.f);
    ASSERT_EQ(errors.size(), 2u);  // each problem once, naming what is missing
    const std::string all = errors[0] + "|" + errors[1];
    EXPECT_NE(all.find("NoSuchFont"), std::string::npos);
    EXPECT_NE(all.find("No/SuchTexture"), std::string::npos);
}

// Damaged copies of the game's font, each a fault that once took the rasteriser past the
// file's end or onto an assertion: every one is refused with a line naming the file.
std::vector<unsigned char> fontBytes() {
    // Binary mode keeps the bytes as they are. A file that cannot be opened yields an empty
    // vector, which the size check in the test catches.
    std::ifstream in(std::string(CORVANE_ASSET_DIR) + "/fonts/DejaVuSans.ttf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Font files store numbers with the most significant byte first. The caller must keep at + 3
// inside the data.
uint32_t be32(const std::vector<unsigned char>& d, size_t at) {
    return uint32_t{d[at]} << 24 | uint32_t{d[at + 1]} << 16 | uint32_t{d[at + 2]} << 8 | d[at + 3];
}
// Writes the lowest bytes of v, most significant first: 0x0102 with bytes = 2 puts 0x01 at at and
// 0x02 after it.
void putBe(std::vector<unsigned char>& d, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        d[at + i] = static_cast<unsigned char>(v >> (8 * (bytes - 1 - i)));
}
// Returns where a table's directory record starts. The table count sits at byte 4 and the 16-byte
// records start at byte 12, so the third is at 44. Within a record the tag comes first, the
// table's offset is at + 8 and its length at + 12, which is what the damages below overwrite.
size_t tableRecord(const std::vector<unsigned char>& d, const char* tag) {
    const size_t n = size_t{d[4]} << 8 | d[5];
    for (size_t i = 0; i < n; ++i)
        if (std::equal(tag, tag + 4, d.begin() + static_cast<std::ptrdiff_t>(12 + 16 * i)))
            return 12 + 16 * i;
    ADD_FAILURE() << "no table " << tag;
    return 0;
}

TEST(GuiText, DamagedFontsAreRefusedWithALine) {
    using Damage = void (*)(std::vector<unsigned char>&);
    // The lambdas capture nothing, so they convert to the plain function pointer. Every case gets
    // a freshly read copy of the font, so damages do not add up.
    const struct {
        const char* what;
        Damage damage;
    } cases[] = {
        {"cmap table past the end",
         [](auto& d) { putBe(d, tableRecord(d, "cmap") + 8, uint32_t(d.size()) + 64, 4); }},
        {"glyf length past the end",
         [](auto& d) { putBe(d, tableRecord(d, "glyf") + 12, uint32_t(d.size()), 4); }},
        {"table count past the end", [](auto& d) { putBe(d, 4, 0xffff, 2); }},
        {"cmap subtables past the end",
         [](auto& d) {
             // The cmap table holds its subtable count at + 2 and 8-byte records from + 4, with
             // the offset in the last four bytes of a record. For i = 1 that offset is at cmap +
             // 16.
             const size_t cmap = be32(d, tableRecord(d, "cmap") + 8);
             for (size_t i = 0; i < (size_t{d[cmap + 2]} << 8 | d[cmap + 3]); ++i)
                 putBe(d, cmap + 4 + 8 * i + 4, 0x7ffffff0u, 4);
         }},
        {"cmap subtable of an unread format",
         [](auto& d) {
             const size_t cmap = be32(d, tableRecord(d, "cmap") + 8);
             // Record offsets count from the start of cmap, so this follows each one to its
             // subtable and overwrites the format number that opens it. Two records may share a
             // subtable, which is then written twice with the same value.
             for (size_t i = 0; i < (size_t{d[cmap + 2]} << 8 | d[cmap + 3]); ++i)
                 putBe(d, cmap + be32(d, cmap + 4 + 8 * i + 4), 2, 2);
         }},
        {"no units per em",
         [](auto& d) { putBe(d, be32(d, tableRecord(d, "head") + 8) + 18, 0, 2); }},
        {"truncated", [](auto& d) { d.resize(d.size() / 2); }},
        {"header only", [](auto& d) { d.resize(12); }},
    };
    const std::string file = ::testing::TempDir() + "damaged.ttf";
    for (const auto& c : cases) {
        std::vector<unsigned char> d = fontBytes();
        ASSERT_GT(d.size(), 1000u);
        c.damage(d);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is loaded. Truncating matters because the path is reused and a
        // shorter copy would otherwise keep the tail of a longer one.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(d.data()), static_cast<std::streamsize>(d.size()));
        std::vector<std::string> errors;
        setLogSink([&](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
        auto f = Font::load(file);
        if (f)
            f->measure(20, "Corvane Vektorun \xE2\x82\xAC");  // what a broken font would crash in
        // The sink refers to this round's error list, so it has to go before the list does.
        setLogSink({});
        EXPECT_FALSE(f) << c.what;
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find(file), std::string::npos) << c.what;
    }
    std::remove(file.c_str());
}

}  // namespace
}  // namespace guitest
