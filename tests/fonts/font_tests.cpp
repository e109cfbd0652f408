// The compiled-in fonts: their metrics, where their glyphs' ink lies, and
// how codes the fonts lack are drawn.

#include "platform/gdi/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using gdi::FontFace;

// A glyph cell as text, top row first: '#' ink, '.' paper.
std::vector<std::string> drawGlyph(const FontFace& font, unsigned char ch) {
    std::vector<std::string> rows;
    for (int y = 0; y < font.height; ++y) {
        std::string row;
        for (int x = 0; x < gdi::charWidth(font, ch); ++x) row += gdi::glyphPixel(font, ch, x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

bool hasInkInRow(const FontFace& font, unsigned char ch, int y) {
    for (int x = 0; x < gdi::charWidth(font, ch); ++x)
        if (gdi::glyphPixel(font, ch, x, y)) return true;
    return false;
}

// The lowest row holding ink, or -1 for a blank glyph.
int bottomInkRow(const FontFace& font, unsigned char ch) {
    for (int y = font.height - 1; y >= 0; --y)
        if (hasInkInRow(font, ch, y)) return y;
    return -1;
}

int topInkRow(const FontFace& font, unsigned char ch) {
    for (int y = 0; y < font.height; ++y)
        if (hasInkInRow(font, ch, y)) return y;
    return -1;
}

struct FaceCase {
    const char* label;
    const FontFace& (*face)();
    const char* faceName;
    int pointSize, height, ascent, descent, internalLeading, externalLeading;
    int avgCharWidth, maxCharWidth, weight;
    int firstChar, lastChar, defaultChar, breakChar;
};

// Names the case by its face in test names instead of dumping its bytes.
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.label; }

const FaceCase kFaces[] = {
    {"System", gdi::systemFont, "System", 10, 16, 13, 3, 3, 0, 7, 15, 700, 32, 255, 128, 32},
    {"SansSerif8", gdi::sansSerif8Font, "MS Sans Serif", 8, 13, 11, 2, 2, 0, 5, 11, 400, 32, 255, 129, 32},
};

class FaceTest : public testing::TestWithParam<FaceCase> {
protected:
    const FontFace& font = GetParam().face();
};

TEST_P(FaceTest, MetricsAreThoseOfTheFontHeader) {
    const FaceCase& want = GetParam();
    EXPECT_STREQ(font.faceName, want.faceName);
    EXPECT_EQ(font.pointSize, want.pointSize);
    EXPECT_EQ(font.height, want.height);
    EXPECT_EQ(font.ascent, want.ascent);
    EXPECT_EQ(font.descent, want.descent);
    EXPECT_EQ(font.ascent + font.descent, font.height);
    EXPECT_EQ(font.internalLeading, want.internalLeading);
    EXPECT_EQ(font.externalLeading, want.externalLeading);
    EXPECT_EQ(font.avgCharWidth, want.avgCharWidth);
    EXPECT_EQ(font.maxCharWidth, want.maxCharWidth);
    EXPECT_EQ(font.weight, want.weight);
    EXPECT_EQ(font.firstChar, want.firstChar);
    EXPECT_EQ(font.lastChar, want.lastChar);
    EXPECT_EQ(font.defaultChar, want.defaultChar);
    EXPECT_EQ(font.breakChar, want.breakChar);
}

TEST_P(FaceTest, WidestGlyphIsTheHeadersMaximumWidth) {
    int widest = 0;
    for (int ch = 0; ch < 256; ++ch) widest = std::max(widest, gdi::charWidth(font, static_cast<unsigned char>(ch)));
    EXPECT_EQ(widest, font.maxCharWidth);
}

TEST_P(FaceTest, EveryGlyphCellLiesInsideTheBits) {
    for (int ch = 0; ch < 256; ++ch) {
        const uint32_t rowBytes = uint32_t(font.widths[ch] + 7) / 8;
        EXPECT_LE(font.offsets[ch] + rowBytes * uint32_t(font.height), font.bitsSize) << "code " << ch;
    }
}

TEST_P(FaceTest, SpaceIsBlankAndLettersHaveInk) {
    EXPECT_EQ(bottomInkRow(font, ' '), -1);
    EXPECT_GT(gdi::charWidth(font, ' '), 0);
    for (unsigned char ch : std::string("AZaz09&")) EXPECT_NE(bottomInkRow(font, ch), -1) << ch;
}

TEST_P(FaceTest, LettersStandOnTheBaseline) {
    const int baselineRow = font.ascent - 1;
    for (unsigned char ch : std::string("xXAL1m")) EXPECT_EQ(bottomInkRow(font, ch), baselineRow) << ch;
    for (unsigned char ch : std::string("gjpqy")) EXPECT_GT(bottomInkRow(font, ch), baselineRow) << ch;
    EXPECT_GT(topInkRow(font, 'x'), topInkRow(font, 'X')) << "x-height below the capitals";
}

TEST_P(FaceTest, CodesOutsideTheFontShowTheDefaultChar) {
    const std::vector<std::string> fallback = drawGlyph(font, font.defaultChar);
    ASSERT_NE(fallback, drawGlyph(font, 'A'));
    for (int ch = 0; ch < font.firstChar; ++ch) {
        EXPECT_EQ(gdi::charWidth(font, static_cast<unsigned char>(ch)), gdi::charWidth(font, font.defaultChar));
        EXPECT_EQ(drawGlyph(font, static_cast<unsigned char>(ch)), fallback) << "code " << ch;
    }
}

TEST_P(FaceTest, TextWidthIsTheSumOfItsCharWidths) {
    EXPECT_EQ(gdi::textWidth(font, ""), 0);
    // Bytes above 0x7f must count as the codes 128..255, not as negative chars.
    const std::string text = "Tolvane 123 &Programs \xe4\xb5\xff\x01";
    int sum = 0;
    for (unsigned char ch : text) sum += gdi::charWidth(font, ch);
    EXPECT_EQ(gdi::textWidth(font, text), sum);
    EXPECT_EQ(gdi::textWidth(font, "\xe4"), gdi::charWidth(font, 0xe4));
}

TEST_P(FaceTest, PointsOutsideTheCellAreNotInk) {
    // The bytes next to a cell belong to its next row or to the glyphs stored
    // before and after it, and some of them hold ink (the foot of '_', the
    // accents of capitals), so a read past any edge would show up as ink.
    for (int code = 0; code < 256; ++code) {
        const auto ch = static_cast<unsigned char>(code);
        const int w = gdi::charWidth(font, ch);
        for (int y = 0; y < font.height; ++y) {
            EXPECT_FALSE(gdi::glyphPixel(font, ch, -1, y)) << "code " << code << " row " << y;
            EXPECT_FALSE(gdi::glyphPixel(font, ch, w, y)) << "code " << code << " row " << y;
        }
        for (int x = 0; x < w; ++x) {
            EXPECT_FALSE(gdi::glyphPixel(font, ch, x, -1)) << "code " << code << " column " << x;
            EXPECT_FALSE(gdi::glyphPixel(font, ch, x, font.height)) << "code " << code << " column " << x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, FaceTest, testing::ValuesIn(kFaces),
                         [](const testing::TestParamInfo<FaceCase>& testInfo) { return testInfo.param.label; });

// Whole glyphs, one narrow and one wider than a byte per font: a wrong bit
// order mirrors them, a wrong row stride or offset shears or shifts them.
struct GlyphCase {
    const FontFace& (*face)();
    unsigned char ch;
    std::vector<std::string> rows;
};

TEST(GlyphShapes, MatchTheFonts) {
    const GlyphCase cases[] = {
        {gdi::systemFont,
         'L',
         {"........", "........", "........", ".##.....", ".##.....", ".##.....", ".##.....", ".##.....", ".##.....",
          ".##.....", ".##.....", ".##.....", ".#######", "........", "........", "........"}},
        {gdi::systemFont,
         'W',
         {"..............", "..............", "..............", "##....##....##", "##....##....##", "##....##....##",
          ".##..####..##.", ".##..####..##.", ".##..####..##.", "..####..####..", "..####..####..", "...##....##...",
          "...##....##...", "..............", "..............", ".............."}},
        {gdi::sansSerif8Font,
         'L',
         {"......", "......", ".#....", ".#....", ".#....", ".#....", ".#....", ".#....", ".#....", ".#....", ".#####",
          "......", "......"}},
        {gdi::sansSerif8Font,
         'W',
         {"...........", "...........", "#.........#", "#.........#", ".#...#...#.", ".#...#...#.", ".#..#.#..#.",
          "..#.#.#.#..", "..#.#.#.#..", "...#...#...", "...#...#...", "...........", "..........."}},
    };
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE(std::string(c.face().faceName) + " '" + char(c.ch) + "'");
        EXPECT_EQ(drawGlyph(c.face(), c.ch), c.rows);
    }
}

}  // namespace
