/*
 * Checks the picture description language from text to pixels: a test writes a few statements, has
 * them drawn and looks at the canvas. Most tests go through drawOn, which puts a size line and a
 * fixed black and white table in front of the statements, so colour index 0 is ink throughout.
 * Small shapes are compared pixel by pixel, while text and symbols are checked by the bounds of
 * their ink or by chosen points. The error tests pass whole descriptions instead, because the line
 * numbers they expect count from the first header line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/picdraw/bitmap_font.h"
#include "tools/picdraw/description.h"

using picdraw::Canvas;
using picdraw::DescriptionError;
using picdraw::Picture;
using picdraw::Point;

namespace {

// Black on white, 1 bit; the tests add a size line.
const std::string kTable =
    "depth 1\n"
    "colour 0 black 0 0 0\n"
    "colour 1 white 255 255 255\n"
    "background white\n"
    "pen black\n";

// PICDRAW_FONT_DIR is a macro that the build has to define as the folder of the fonts.
Picture draw(const std::string& text) { return picdraw::drawDescription(text, PICDRAW_FONT_DIR); }

Picture drawOn(int width, int height, const std::string& body) {
    return draw("size " + std::to_string(width) + " " + std::to_string(height) + "\n" + kTable + body);
}

// The picture as rows of '#' (black, index 0) and '.' (white).
std::vector<std::string> rows(const Canvas& canvas) {
    std::vector<std::string> out;
    for (int y = 0; y < canvas.height(); ++y) {
        std::string row;
        // Any index but 0 becomes '.', a see-through pixel included.
        for (int x = 0; x < canvas.width(); ++x) row += canvas.at({x, y}) == 0 ? '#' : '.';
        out.push_back(row);
    }
    return out;
}

// The edges are inclusive pixel positions. With no ink, left and top stay huge and right and
// bottom stay -1, values that satisfy many one-sided comparisons, so a test should check count
// before it relies on an edge.
struct InkBounds {
    int count = 0;
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

InkBounds ink(const Canvas& canvas) {
    InkBounds b;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.at({x, y}) == 0) {
                ++b.count;
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

bool inked(const Canvas& canvas, Point p) { return canvas.at(p) == 0; }

}  // namespace

TEST(Description, HeaderGivesKindSizeDepthAndTable) {
    // Colour 1 is given before colour 0 on purpose: the table must be ordered by the index in each
    // line, not by the order of the lines.
    const Picture p = draw(
        "kind icon\nsize 7 3\ndepth 1\n"
        "colour 1 cyan 0 255 255\ncolour 0 black 0 0 0\n");
    EXPECT_EQ(p.kind, picdraw::PictureKind::Icon);
    EXPECT_EQ(p.canvas.width(), 7);
    EXPECT_EQ(p.canvas.height(), 3);
    EXPECT_EQ(p.depth, 1);
    ASSERT_EQ(p.colours.size(), 2u);
    EXPECT_EQ(p.colours[0], (picdraw::Rgb{0, 0, 0}));
    EXPECT_EQ(p.colours[1], (picdraw::Rgb{0, 255, 255}));
    EXPECT_EQ(p.canvas.at({3, 1}), picdraw::kTransparent) << "an icon's ground is see-through unless set";
}

TEST(Description, LinesRectanglesAndWiresSetExactlyTheirPixels) {
    // Both end points belong to a shape: the line from 1,0 to 8,0 sets eight pixels, and the
    // rectangle from 1,2 to 4,5 is four wide and four high. The wire is two joined segments, along
    // row 1 from column 6 to 9 and then down column 9 to row 3.
    const Picture p = drawOn(10, 7,
                             "line 1,0 8,0\n"
                             "rect 1,2 4,5\n"
                             "rect 7,4 8,5 filled\n"
                             "wire 6,1 9,1 9,3\n");
    const std::vector<std::string> expected = {
        ".########.",  //
        "......####",  //
        ".####....#",  //
        ".#..#....#",  //
        ".#..#..##.",  //
        ".####..##.",  //
        "..........",
    };
    EXPECT_EQ(rows(p.canvas), expected);
}

TEST(Description, DotsAndCirclesAreCentredOnTheirPoint) {
    const Picture p = drawOn(20, 20, "dot 5,5\ncircle 13,13 4\n");
    const std::vector<std::string> r = rows(p.canvas);
    // The dot is five pixels across, columns 3 to 7 around column 5, and its corners are cut, so
    // two rows up only the middle three are set.
    EXPECT_EQ(r[5].substr(3, 5), "#####");
    EXPECT_EQ(r[3].substr(3, 5), ".###.");
    // The radius reaches the outline itself: 13 + 4 = 17 to the right and 13 - 4 = 9 upwards.
    EXPECT_TRUE(inked(p.canvas, {17, 13}));
    EXPECT_TRUE(inked(p.canvas, {13, 9}));
    EXPECT_FALSE(inked(p.canvas, {13, 13})) << "an outline only";
}

TEST(Description, TextSetsInkInsideItsCellAndAlignsOnItsPoint) {
    picdraw::FontSet fonts(PICDRAW_FONT_DIR);
    // The cell is measured with the same fonts that the drawing uses, so the limits below follow
    // the font files and need no change when a glyph does.
    const int width = fonts.get(picdraw::FontName::Sans).width("R1");
    const int height = fonts.get(picdraw::FontName::Sans).height();

    const InkBounds left = ink(drawOn(60, 30, "text 10,4 \"R1\"\n").canvas);
    ASSERT_GT(left.count, 10);
    EXPECT_GE(left.left, 10);
    EXPECT_LT(left.right, 10 + width);
    EXPECT_GE(left.top, 4);
    EXPECT_LT(left.bottom, 4 + height);

    const InkBounds right = ink(drawOn(60, 30, "text 40,4 \"R1\" right\n").canvas);
    // The ink need not start at the edge of the cell, so the test compares how far it moved from
    // the left-aligned text. Right alignment puts the last column of the cell on the point: with a
    // width of 12 the cell would start at 40 - 11 = 29 instead of 10, and the ink moves by the
    // same 19.
    EXPECT_EQ(right.left, left.left + 40 - 10 - (width - 1));
    EXPECT_EQ(right.count, left.count);
    const InkBounds centre = ink(drawOn(60, 30, "text 30,4 \"R1\" centre\n").canvas);
    // Centring starts the cell half its width before the point, the half rounded down.
    EXPECT_EQ(centre.left, left.left + 30 - 10 - width / 2);

    const InkBounds system = ink(drawOn(60, 30, "font system\ntext 10,4 \"R1\"\n").canvas);
    EXPECT_GT(system.bottom - system.top, left.bottom - left.top) << "the System font is the taller";
}

TEST(Description, TwoTerminalSymbolsEndOnTheirTerminals) {
    struct Case {
        std::string statement;
        Point first, second;
    };
    // Each terminal pair is the start and the start plus the length in the given direction: 5,20
    // right 40 ends at 45,20. The ends stay at least one pixel inside the 50 by 40 canvas, so that
    // the pixel beyond each terminal can be read too.
    const Case cases[] = {
        {"resistor 5,20 right 40", {5, 20}, {45, 20}},
        {"resistor 30,2 down 36", {30, 2}, {30, 38}},
        {"capacitor 45,20 left 30", {45, 20}, {15, 20}},
        {"capacitor 20,38 up 20", {20, 38}, {20, 18}},
        {"coil 4,20 right 40 core", {4, 20}, {44, 20}},
        {"coil 25,3 down 34 turns 3", {25, 3}, {25, 37}},
        {"diode 10,20 right 20", {10, 20}, {30, 20}},
        {"varactor 25,35 up 25", {25, 35}, {25, 10}},
        {"capacitor 10,20 right 30 variable", {10, 20}, {40, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        const Picture p = drawOn(50, 40, c.statement + "\n");
        EXPECT_TRUE(inked(p.canvas, c.first));
        EXPECT_TRUE(inked(p.canvas, c.second));
        // Nothing reaches past the terminals along the symbol's line.
        const Point step{(c.second.x > c.first.x) - (c.second.x < c.first.x),
                         (c.second.y > c.first.y) - (c.second.y < c.first.y)};
        EXPECT_FALSE(inked(p.canvas, c.first - step));
        EXPECT_FALSE(inked(p.canvas, c.second + step));
    }
}

TEST(Description, ManyTerminalSymbolsReachTheDocumentedPoints) {
    struct Case {
        std::string statement;
        std::vector<Point> terminals;
    };
    // Only ink at the points is checked, so their order within a case does not matter. The
    // transformer shows what mirror does: its second winding lies 16 pixels to the right of the
    // first, at 36, or 16 to the left, at 4. The tap of the coil is written as a sum to show its
    // way down from the start: 10 + 4 + 24 = row 38.
    const Case cases[] = {
        {"npn 10,30 right", {{10, 30}, {30, 10}, {30, 50}}},
        {"pnp 50,30 left", {{50, 30}, {30, 50}, {30, 10}}},
        {"njfet 10,30 right mirror", {{10, 30}, {30, 50}, {30, 10}}},
        {"transformer 20,10 down 40", {{20, 10}, {20, 50}, {36, 10}, {36, 50}}},
        {"transformer 20,10 down 40 mirror", {{20, 10}, {20, 50}, {4, 10}, {4, 50}}},
        {"coil 20,10 down 40 turns 4 tap 3", {{20, 10}, {20, 50}, {28, 10 + 4 + 24}}},
        {"ground 30,30", {{30, 30}, {23, 36}, {37, 36}, {30, 42}}},
        {"supply 30,30", {{30, 30}, {24, 22}, {36, 22}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        const Picture p = drawOn(60, 60, c.statement + "\n");
        for (Point t : c.terminals) EXPECT_TRUE(inked(p.canvas, t)) << t.x << "," << t.y;
    }
}

TEST(Description, NpnAndPnpDifferOnlyInTheEmitterArrow) {
    const Canvas npn = drawOn(50, 50, "npn 5,25 right\n").canvas;
    const Canvas pnp = drawOn(50, 50, "pnp 5,25 right\n").canvas;
    int differ = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            if (npn.at({x, y}) != pnp.at({x, y})) {
                ++differ;
                EXPECT_GT(y, 25) << "the emitter is below the base";
            }
    // Without this the test would also pass for two identical symbols, as the check inside the
    // loop would never run.
    EXPECT_GT(differ, 0);
}

TEST(Description, SymbolLabelsStandBesideTheBody) {
    // Each symbol is drawn with its label, then rubbed out, leaving the label.
    const auto labelOnly = [](const std::string& symbol, const std::string& options) {
        // The second drawing has neither label nor options and uses the background colour, so it
        // covers just the symbol's own pixels. A label that touched the symbol would lose those
        // pixels as well.
        return ink(drawOn(60, 50, symbol + " \"R1\" " + options + "\npen white\n" + symbol + "\n").canvas);
    };
    const InkBounds above = labelOnly("resistor 10,40 right 40", "");
    ASSERT_GT(above.count, 0);
    // The resistor lies on row 40; the label has to end more than 4 pixels above it and stay
    // between the terminals, columns 10 to 50.
    EXPECT_LT(above.bottom, 40 - 4) << "above the zig-zag";
    EXPECT_GE(above.left, 10);
    EXPECT_LE(above.right, 50);
    const InkBounds right = labelOnly("resistor 10,5 down 40", "");
    ASSERT_GT(right.count, 0);
    EXPECT_GT(right.left, 10 + 4);
    const InkBounds left = labelOnly("resistor 40,5 down 40", "labels left");
    ASSERT_GT(left.count, 0);
    EXPECT_LT(left.right, 40 - 4);
}

TEST(Description, MacroDrawsItsBodyAtTheUsePoint) {
    const std::string body = "line 0,0 4,0\ncircle 2,4 2\n";
    // The same shapes with 10,6 already added: the circle's centre 2,4 becomes 12,10.
    const Picture direct = drawOn(30, 20, "line 10,6 14,6\ncircle 12,10 2\n");
    const Picture used = drawOn(30, 20, "define mark\n" + body + "end\nuse mark 10,6\n");
    EXPECT_EQ(rows(used.canvas), rows(direct.canvas));
    // The second use at 0,0 shows that the offset of the first does not linger; if it did, the
    // corner would stay white.
    const Picture twice = drawOn(30, 20, "define mark\n" + body + "end\nuse mark 10,6\nuse mark 0,0\n");
    EXPECT_TRUE(inked(twice.canvas, {0, 0}));
    EXPECT_TRUE(inked(twice.canvas, {14, 6}));
}

TEST(Description, StringsAreReadAsUtf8IntoTheFontsCodes) {
    // "µ" (U+00B5) is one character of the fonts; so is an escaped quote.
    const InkBounds micro = ink(drawOn(40, 20, "text 2,2 \"\xC2\xB5\"\n").canvas);
    EXPECT_GT(micro.count, 0);
    // After the C++ escapes the description holds a backslash and a quote between two quotes, so
    // the middle quote must not end the string.
    EXPECT_GT(ink(drawOn(40, 20, "text 2,2 \"\\\"\"\n").canvas).count, 0);
}

TEST(DescriptionErrors, NameTheLineAndTheFault) {
    struct Case {
        std::string text;
        int line;
        std::string fragment;
    };
    const std::string head = "size 12 8\n" + kTable;  // lines 1 to 6
    const Case cases[] = {
        {head + "frobnicate 1,2\n", 7, "unknown statement 'frobnicate'"},
        {head + "\n# a comment\nline 1,a 3,3\n", 9, "expected the start as X,Y"},
        {head + "line 1,1\n", 7, "the end is missing"},
        {head + "line 0,0 12,0\n", 7, "leaves the picture at 12,0"},
        {head + "line 1,1 2,2 3,3\n", 7, "unexpected '3,3'"},
        {head + "line 1,1 2,2\nsize 5 5\n", 8, "header lines come before the drawing"},
        {head + "pen mauve\n", 7, "no colour is named 'mauve'"},
        {head + "pen transparent\n", 7, "only an icon"},
        {head + "text 1,1 \"abc\n", 7, "not closed"},
        {head + "text 1,1 \"\xE2\x82\xAC\"\n", 7, "character that the fonts do not have"},
        {head + "end\n", 7, "'end' without 'define'"},
        {head + "define box\nline 0,0 1,1\n", 7, "no 'end' follows"},
        {head + "define loop\nuse loop 0,0\nend\nuse loop 1,1\n", 8, "macro 'loop' uses itself"},
        {head + "define far\nline 0,0 20,0\nend\nuse far 0,0\n", 8, "(in macro far, used on line 10)"},
        {head + "use nothing 0,0\n", 7, "no macro is named 'nothing'"},
        {head + "resistor 1,1 right 10\n", 7, "at least 24"},
        {head + "resistor 1,1 right 30 core\n", 7, "'core' does not apply"},
        {head + "coil 1,1 right 40 turns 4 tap 4\n", 7, "tap"},
        {head + "arc 6,4 3 0 30\n", 7, "multiples of 45"},
        {head + "npn 1,1 sideways\n", 7, "expected a direction"},
        {"size 12 8\ndepth 1\ncolour 0 black 0 0 0\nline 0,0 1,1\n", 4, "colour 1 is missing"},
        {"size 12 8\ndepth 1\ncolour 0 black 0 0 0\ncolour 1 w 1 1 1\ncolour 2 x 2 2 2\ndot 3,3\n", 6,
         "lies beyond a 1-bit table"},
        {"size 12 8\ndepth 1\ncolour 0 black 0 0 0\ncolour 0 white 255 255 255\n", 4, "entry 0 is given twice"},
        {"depth 1\ncolour 0 black 0 0 0\ncolour 1 w 1 1 1\n", 3, "no size line"},
        {"size 12 8\ndepth 8\n", 2, "1 or 4 bits"},
        {"kind icon\nsize 300 8\ndepth 1\ncolour 0 a 0 0 0\ncolour 1 b 1 1 1\n", 5, "at most 255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            draw(c.text);
            // Reached only if the drawing went through. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << "no error";
        } catch (const DescriptionError& e) {
            EXPECT_EQ(e.line, c.line);
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}
