// Shaped text by its pixels, in a real window: Arabic drawn joined and right to left, a
// kerned pair narrower than its letters drawn apart, mixed directions in their order, and
// Chinese, Japanese and Korean from the fallback font. "Drawn apart" is the text path without
// shaping: each letter a label of its own at the pen position its advance gives, as it used to be
// drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/DesktopHost.h"
#include "platform/gui/Font.h"
#include "platform/render/Renderer.h"
#include "tests/platform/gui/GuiTestWorld.h"
#include "tests/support/Offscreen.h"
#include "tests/support/PixelProbe.h"

using namespace platform;

namespace {

constexpr int kSize = 48;
// The band the labels are drawn in (from the top-left), and the same in rows from the bottom.
const Rect kBand{40.f, 100.f, 720.f, 90.f};

// Arabic "salaam" (seen, lam, alef, meem) and the same with kaf for its first letter.
const std::string kSalaam = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";
const std::string kKalaam = "\xD9\x83\xD9\x84\xD8\xA7\xD9\x85";
const std::string kMeem = "\xD9\x85";

struct Label {
    std::string text;
    float x = 0.f;  ///< left of the label's rect
    TextAnchor anchor = TextAnchor::MiddleLeft;
};

// Which columns of the band have ink, and the runs of them.
struct Ink {
    std::vector<bool> columns;
    int left() const {
        for (size_t x = 0; x < columns.size(); ++x)
            if (columns[x]) return static_cast<int>(x);
        return -1;
    }
    int right() const {
        for (size_t x = columns.size(); x-- > 0;)
            if (columns[x]) return static_cast<int>(x);
        return -1;
    }
    int width() const { return left() < 0 ? 0 : right() - left() + 1; }
    int pieces() const {
        int n = 0;
        for (size_t x = 0; x < columns.size(); ++x)
            if (columns[x] && (x == 0 || !columns[x - 1])) ++n;
        return n;
    }
};

class ShapedText : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(testsupport::openTestWindow(host, guitest::GuiTestWorld::kWidth,
                                                guitest::GuiTestWorld::kHeight, error))
            << error;
        font = Font::load(std::string(CORVANE_ASSET_DIR) + "/fonts/DejaVuSans.ttf");
        ASSERT_TRUE(font);
        blank = draw({});
    }
    void TearDown() override { t.world.clear(); }

    testsupport::Shot draw(const std::vector<Label>& labels) {
        GuiStyle style;
        style.fontSize = kSize;
        t.probe->gui = [&] {
            for (const Label& l : labels) {
                style.alignment = l.anchor;
                Gui::label({l.x, kBand.y, kBand.xMax() - l.x, kBand.height}, l.text, style);
            }
        };
        EXPECT_TRUE(host.pumpEvents(t.world));
        t.frame();
        return testsupport::grabWithGui(*host.renderer(), t.gui->drawList());
    }
    // Each letter a label of its own, from left to right in the order of the text.
    testsupport::Shot drawApart(const std::string& text) {
        std::vector<Label> letters;
        float pen = kBand.x;
        for (size_t i = 0; i < text.size();) {
            const size_t at = i;
            Font::nextCodepoint(text, i);
            letters.push_back({text.substr(at, i - at), pen});
            pen += font->measure(kSize, letters.back().text);
        }
        return draw(letters);
    }
    Ink ink(const testsupport::Shot& s) const {
        Ink out;
        out.columns.assign(static_cast<size_t>(s.w), false);
        const int top = s.h - static_cast<int>(kBand.y),
                  bottom = s.h - static_cast<int>(kBand.yMax());
        for (int x = 0; x < s.w; ++x)
            for (int y = bottom; y < top; ++y)
                if (s.at(x, y) != blank.at(x, y)) out.columns[static_cast<size_t>(x)] = true;
        return out;
    }
    // The first column where two pictures differ inside the band (-1: none).
    int firstDifference(const testsupport::Shot& a, const testsupport::Shot& b) const {
        const int top = a.h - static_cast<int>(kBand.y),
                  bottom = a.h - static_cast<int>(kBand.yMax());
        for (int x = 0; x < a.w; ++x)
            for (int y = bottom; y < top; ++y)
                if (a.at(x, y) != b.at(x, y)) return x;
        return -1;
    }
    // Ink pixels of each column of the band.
    std::vector<int> profile(const testsupport::Shot& s) const {
        std::vector<int> out(static_cast<size_t>(s.w), 0);
        const int top = s.h - static_cast<int>(kBand.y),
                  bottom = s.h - static_cast<int>(kBand.yMax());
        for (int x = 0; x < s.w; ++x)
            for (int y = bottom; y < top; ++y)
                if (s.at(x, y) != blank.at(x, y)) ++out[static_cast<size_t>(x)];
        return out;
    }
    // Where the ink of `part` best fits into `whole` (right of column `from`), as the
    // share of `part`'s ink pixels that do not match there (0: a perfect fit). A word set
    // on a pen of a fraction of a pixel may round a glyph one column aside.
    static float misfit(const std::vector<int>& whole, const std::vector<int>& part, int from) {
        int x0 = 0, x1 = static_cast<int>(part.size());
        while (x0 < x1 && part[static_cast<size_t>(x0)] == 0) ++x0;
        while (x1 > x0 && part[static_cast<size_t>(x1 - 1)] == 0) --x1;
        int total = 0;
        for (int x = x0; x < x1; ++x) total += part[static_cast<size_t>(x)];
        float best = 1.f;
        for (int at = from; at + (x1 - x0) <= static_cast<int>(whole.size()); ++at) {
            int off = 0;
            for (int x = x0; x < x1; ++x)
                off += std::abs(whole[static_cast<size_t>(at + x - x0)] -
                                part[static_cast<size_t>(x)]);
            best = std::min(best, static_cast<float>(off) / static_cast<float>(std::max(1, total)));
        }
        return best;
    }
    // True when the columns [x0, x1) of the band are the same in both pictures.
    bool sameColumns(const testsupport::Shot& a, const testsupport::Shot& b, int x0, int x1) const {
        const int top = a.h - static_cast<int>(kBand.y),
                  bottom = a.h - static_cast<int>(kBand.yMax());
        for (int x = x0; x < x1; ++x)
            for (int y = bottom; y < top; ++y)
                if (a.at(x, y) != b.at(x, y)) return false;
        return true;
    }

    DesktopHost host;
    guitest::GuiTestWorld t;
    std::unique_ptr<Font> font;
    testsupport::Shot blank;
};

TEST_F(ShapedText, ArabicIsDrawnJoinedAndFromRightToLeft) {
    const testsupport::Shot shaped = draw({{kSalaam, kBand.x}});
    const testsupport::Shot apart = drawApart(kSalaam);
    const Ink joined = ink(shaped), loose = ink(apart);
    ASSERT_GT(joined.width(), 0);
    // Seen joins lam, lam and alef make one ligature; alef does not join what follows,
    // so meem stands alone: two pieces of ink where the four letters apart make four.
    EXPECT_EQ(loose.pieces(), 4);
    EXPECT_EQ(joined.pieces(), 2);
    EXPECT_NE(joined.width(), loose.width());

    // Another first letter changes only the right of the word: meem, the last letter,
    // stays where it is at the left. Drawn apart the change is at the very left.
    const int meem = ink(draw({{kMeem, kBand.x}})).width();
    ASSERT_GT(meem, 0);
    const int changed = firstDifference(shaped, draw({{kKalaam, kBand.x}}));
    ASSERT_GE(changed, 0);
    EXPECT_GT(changed, joined.left() + meem) << "the first letter is drawn at the right";
    EXPECT_LT(firstDifference(apart, drawApart(kKalaam)), loose.left() + meem);
}

TEST_F(ShapedText, AKernedPairIsNarrowerThanItsLettersApart) {
    for (const char* pair : {"AV", "To", "LT"}) {
        const int kerned = ink(draw({{pair, kBand.x}})).width();
        const int apart = ink(drawApart(pair)).width();
        EXPECT_GT(kerned, 0) << pair;
        EXPECT_LT(kerned, apart - 1) << pair;
    }
}

TEST_F(ShapedText, AMixedLineShowsItsLatinWordLeftAndItsArabicWordRight) {
    // Left to right (its first letter is Latin) and right to left (Arabic first): both
    // draw the Latin word at the left and the Arabic one at the right, each in its order.
    for (const std::string& line : {"Corvane " + kSalaam, kSalaam + " Corvane"}) {
        const testsupport::Shot leftSet = draw({{line, kBand.x}});
        const testsupport::Shot latin = draw({{"Corvane", kBand.x}});
        const Ink word = ink(latin);
        ASSERT_GT(word.width(), 0);
        EXPECT_TRUE(sameColumns(leftSet, latin, 0, word.right() + 1)) << line;

        // Right of it, the Arabic word as it is drawn alone (joined, right to left).
        const std::vector<int> arabic = profile(draw({{kSalaam, kBand.x}}));
        const std::vector<int> whole = profile(leftSet);
        EXPECT_LT(misfit(whole, arabic, word.right() + 1), 0.1f) << line;
        EXPECT_GT(misfit(whole, profile(drawApart(kSalaam)), word.right() + 1), 0.3f) << line;
    }
}

TEST_F(ShapedText, ChineseJapaneseAndKoreanComeFromTheFallbackFont) {
    // Characters the game's font lacks: from the fallback each has its own shape; without
    // it all would be the same missing-glyph box.
    const std::string ri = "\xE6\x97\xA5", ben = "\xE6\x9C\xAC", a = "\xE3\x81\x82",
                      han = "\xED\x95\x9C";
    ASSERT_FALSE(font->covers(0x65E5));
    const testsupport::Shot first = draw({{ri, kBand.x}});
    EXPECT_GT(ink(first).width(), kSize / 2);
    for (const std::string& other : {ben, a, han}) {
        const testsupport::Shot s = draw({{other, kBand.x}});
        EXPECT_GT(ink(s).width(), kSize / 2);
        EXPECT_GE(firstDifference(first, s), 0);
    }
}

}  // namespace
