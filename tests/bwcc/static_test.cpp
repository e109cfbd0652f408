// BorStatic: labels left aligned or centred, with mnemonic prefixes or, with
// SS_NOPREFIX, the "&" shown as it is; pixel for pixel against the font.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/gdi/font.h"
#include "tests/bwcc/bwcc_box.h"
#include "tests/bwcc/bwcc_ids.h"

using namespace btest;
using ptest::ScriptedHost;

namespace {

const gdi::Pixel face = gdi::rgbPixel(192, 192, 192);
const gdi::Pixel black = gdi::rgbPixel(0, 0, 0);

// Whether pixel (x, y) of a line of text drawn at (0, 0) in the font is ink,
// with the character at `underline` (or none, -1) underlined.
bool inkAt(const gdi::FontFace& font, const std::string& text, int underline, int x, int y) {
    int left = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char ch = static_cast<unsigned char>(text[i]);
        int w = gdi::charWidth(font, ch);
        if (x >= left && x < left + w)
            return gdi::glyphPixel(font, ch, x - left, y) || (int(i) == underline && y == font.ascent + 1);
        left += w;
    }
    return false;
}

// Every pixel of the label: black where the text has ink, else the grey of
// the brush the box answers.
void expectLabel(const ScriptedHost& h, const geom::Rect& r, const std::string& text, int underline, bool centred) {
    const gdi::FontFace& font = gdi::sansSerif8Font();
    int x0 = centred ? (r.width() - gdi::textWidth(font, text)) / 2 : 0;
    int wrong = 0, ink = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            bool expectInk = inkAt(font, text, underline, x - x0, y);
            ink += expectInk;
            wrong += h.pixel(r.left + x, r.top + y) != (expectInk ? black : face);
        }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(wrong, 0) << "pixels that differ from \"" << text << "\"";
}

struct LabelCase {
    const char* what;
    int id;
    std::string shown;
    int underline;
    bool centred;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.what; }

class Labels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(Labels, DrawTheirTextAsTheStyleSays) {
    const LabelCase& c = GetParam();
    runBox("Labels",
           {[&c](ScriptedHost& h, HWND dlg) { expectLabel(h, rectOf(dlg, c.id), c.shown, c.underline, c.centred); }});
}

INSTANTIATE_TEST_SUITE_P(Styles, Labels,
                         ::testing::Values(LabelCase{"APrefixUnderlinesTheNextLetter", IDC_PLAIN, "AB", 1, false},
                                           LabelCase{"NoPrefixShowsTheAmpersand", IDC_LITERAL, "A&B", -1, false},
                                           LabelCase{"Centred", IDC_CENTRED, "A&B", -1, true}),
                         ptest::ByWhat());

TEST(LabelText, NewTextReplacesTheOldWhole) {
    runBox("Labels", {[](ScriptedHost& h, HWND dlg) {
                          SetWindowText(GetDlgItem(dlg, IDC_CENTRED), "x");
                          h.settle();
                      },
                      [](ScriptedHost& h, HWND dlg) { expectLabel(h, rectOf(dlg, IDC_CENTRED), "x", -1, true); }});
}

}  // namespace
