// A DC's colours and background mode, PatBlt's raster operations, single
// pixels and the extent of a text, on a memory DC of the test's own.
#include <gtest/gtest.h>

#include "tests/pictures_gdi/picture_run.h"

using namespace pictest;

namespace {

// Its channels are neither all 0 nor all 255, so black, white, the brush's red and an inverted
// pixel all differ from it.
constexpr COLORREF ground = RGB(0, 128, 128);

TEST(DcColours, EachReadsBackAsSetAndSetGivesThePreviousOne) {
    struct Pair {
        const char* what;
        COLORREF (*set)(HDC, COLORREF);
        COLORREF (*get)(HDC);
    };
    // Setter and getter are passed as function pointers, so both colours go through the very same
    // checks.
    const Pair pairs[] = {{"background", SetBkColor, GetBkColor}, {"text", SetTextColor, GetTextColor}};
    runInPlatform([&] {
        Canvas canvas(4, 4, ground);
        for (const Pair& p : pairs) {
            SCOPED_TRACE(p.what);
            // Read and not assumed: the first set must return whatever the DC started with.
            COLORREF before = p.get(canvas.dc());
            EXPECT_EQ(p.set(canvas.dc(), RGB(1, 2, 3)), before);
            EXPECT_EQ(p.get(canvas.dc()), RGB(1, 2, 3));
            // Only the red, green and blue bytes are kept.
            EXPECT_EQ(p.set(canvas.dc(), 0xFF000000 | RGB(4, 5, 6)), RGB(1, 2, 3));
            // The 0xFF in the top byte is gone, so the colour compares equal to a plain RGB value.
            EXPECT_EQ(p.get(canvas.dc()), RGB(4, 5, 6));
            // A handle that is no DC changes nothing and reads as black.
            EXPECT_EQ(p.set(nullptr, RGB(7, 8, 9)), COLORREF(0x80000000));
            // The setter's failure value has a bit above the three colour bytes, so it cannot be
            // taken for a previous colour. The getter's 0 can be: it looks the same as black.
            EXPECT_EQ(p.get(nullptr), 0u);
        }
    });
}

TEST(DcColours, BackgroundModeTakesOnlyOpaqueOrTransparent) {
    runInPlatform([] {
        Canvas canvas(4, 4, ground);
        HDC dc = canvas.dc();
        EXPECT_EQ(GetBkMode(dc), OPAQUE);
        // Like the colour setters, it returns the mode that was in force before.
        EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
        EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
        // 3 is neither of the two modes: the call returns 0 and the earlier TRANSPARENT stays.
        EXPECT_EQ(SetBkMode(dc, 3), 0);
        EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
        EXPECT_EQ(GetBkMode(nullptr), 0);
    });
}

TEST(PatBlt, EachRasterOperationPaintsOnlyItsRectangle) {
    struct Case {
        const char* what;
        DWORD rop;
        COLORREF inside;  // on the ground colour, with a red brush selected
    };
    // DSTINVERT ignores the brush and flips each channel of the ground: 255 - 0 is 255 and 255 -
    // 128 is 127. BLACKNESS and WHITENESS ignore both brush and ground.
    const Case cases[] = {
        {"PATCOPY", PATCOPY, RGB(255, 0, 0)},
        {"DSTINVERT", DSTINVERT, RGB(255, 127, 127)},
        {"BLACKNESS", BLACKNESS, RGB(0, 0, 0)},
        {"WHITENESS", WHITENESS, RGB(255, 255, 255)},
    };
    runInPlatform([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // A new canvas for each operation, because DSTINVERT depends on what is already there.
            Canvas canvas(8, 8, ground);
            HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
            HGDIOBJ old = SelectObject(canvas.dc(), red);
            EXPECT_TRUE(PatBlt(canvas.dc(), 2, 3, 4, 2, c.rop));
            // The old brush goes back first, as a brush must not be deleted while a DC still has
            // it selected.
            SelectObject(canvas.dc(), old);
            DeleteObject(red);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    // The right and bottom edges are excluded: from (2,3) with size 4 by 2,
                    // columns 2 to 5 and rows 3 to 4 are painted.
                    bool in = x >= 2 && x < 6 && y >= 3 && y < 5;
                    EXPECT_EQ(canvas.pixel(x, y), in ? c.inside : ground) << x << "," << y;
                }
        }
    });
}

TEST(PatBlt, AnOperationThatNeedsASourceIsRefused) {
    runInPlatform([] {
        Canvas canvas(8, 8, ground);
        // SRCCOPY copies from a source DC, and PatBlt has no parameter for one.
        EXPECT_FALSE(PatBlt(canvas.dc(), 0, 0, 8, 8, SRCCOPY));
        EXPECT_TRUE(canvas.untouched());
        EXPECT_FALSE(PatBlt(nullptr, 0, 0, 8, 8, BLACKNESS));
    });
}

TEST(SetPixel, ThePixelReadsBackAndOnlyItChanges) {
    runInPlatform([] {
        Canvas canvas(5, 5, ground);
        // A corner pixel: x = 4 is the last column, so its neighbours to the left and below are
        // the ones to check.
        EXPECT_EQ(SetPixel(canvas.dc(), 4, 0, RGB(255, 255, 0)), RGB(255, 255, 0));
        EXPECT_EQ(canvas.pixel(4, 0), RGB(255, 255, 0));
        EXPECT_EQ(canvas.pixel(3, 0), ground);
        EXPECT_EQ(canvas.pixel(4, 1), ground);
        // Off the bitmap nothing is drawn and nothing can be read.
        SetPixel(canvas.dc(), 5, 0, RGB(255, 255, 0));
        // COLORREF(-1) has all bits set, which no RGB value has, so it cannot be confused with a
        // pixel.
        EXPECT_EQ(canvas.pixel(5, 0), COLORREF(-1));
        EXPECT_EQ(canvas.pixel(-1, 2), COLORREF(-1));
        EXPECT_EQ(SetPixel(nullptr, 0, 0, RGB(1, 1, 1)), COLORREF(-1));
    });
}

TEST(GetTextExtent, IsTheWidthOfTheCharactersAndTheFontsHeight) {
    runInPlatform([] {
        Canvas canvas(4, 4, ground);
        HDC dc = canvas.dc();
        TEXTMETRIC tm;
        ASSERT_TRUE(GetTextMetrics(dc, &tm));
        // Width and height come packed in one DWORD, the width in the low word and the height in
        // the high word.
        DWORD a = GetTextExtent(dc, "W", 1), b = GetTextExtent(dc, "i", 1);
        EXPECT_GT(LOWORD(a), LOWORD(b)) << "a proportional font";
        // The widths simply add up, with no kerning between the two letters.
        EXPECT_EQ(LOWORD(GetTextExtent(dc, "Wi", 2)), LOWORD(a) + LOWORD(b));
        EXPECT_EQ(HIWORD(a), WORD(tm.tmHeight));
        // A count of -1 measures to the end of the text; 2 stops there.
        EXPECT_EQ(GetTextExtent(dc, "WiW", -1), GetTextExtent(dc, "WiW", 3));
        EXPECT_EQ(GetTextExtent(dc, "WiW", 2), GetTextExtent(dc, "Wi", 2));
        // Only the width is checked for an empty text; nothing is said here of its height.
        EXPECT_EQ(LOWORD(GetTextExtent(dc, "", 0)), 0);
        EXPECT_EQ(GetTextExtent(nullptr, "W", 1), 0u);
    });
}

}  // namespace
