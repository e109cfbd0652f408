// The platform's palettes and CreateDIBitmap on their own, with small
// pictures of the tests' own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pictures_gdi/picture_run.h"
#include "tests/pictures_gdi/pictures.h"
#include "tests/pictures_gdi/synthetic_dib.h"

using namespace pictest;

// In the entry's own (global) namespace, where the standard algorithms and
// gtest look for it.
static bool operator==(const PALETTEENTRY& a, const PALETTEENTRY& b) {
    // The flags are compared as well, so a palette that keeps its colours but drops PC_NOCOLLAPSE
    // does not pass as equal.
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue && a.peFlags == b.peFlags;
}

namespace {

// A LOGPALETTE block: the header, then its entries.
struct PaletteBlock {
    // LOGPALETTE already has room for one entry, so the block is one entry longer than it needs to
    // be. That also gives an empty list a complete header to point at.
    explicit PaletteBlock(std::vector<PALETTEENTRY> entries, WORD version = 0x300)
        : bytes(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY)) {
        logical()->palVersion = version;
        logical()->palNumEntries = WORD(entries.size());
        PALETTEENTRY* out = logical()->palPalEntry;
        for (size_t i = 0; i < entries.size(); ++i) out[i] = entries[i];
    }
    LOGPALETTE* logical() { return reinterpret_cast<LOGPALETTE*>(bytes.data()); }
    std::vector<uint8_t> bytes;
};

// The default of 300 is above the 256 entries a palette may have, so the call is not what limits
// the result. The list is cut to the number copied, and so is empty when the call copies nothing.
std::vector<PALETTEENTRY> entriesOf(HPALETTE palette, UINT start = 0, UINT count = 300) {
    std::vector<PALETTEENTRY> out(count);
    out.resize(GetPaletteEntries(palette, start, count, out.data()));
    return out;
}

// Copies a bitmap to the top left of the canvas.
void show(HBITMAP bitmap, int width, int height, Canvas& canvas) {
    HDC memory = CreateCompatibleDC(canvas.dc());
    HGDIOBJ old = SelectObject(memory, bitmap);
    ASSERT_NE(old, nullptr);
    BitBlt(canvas.dc(), 0, 0, width, height, memory, 0, 0, SRCCOPY);
    // The bitmap has to leave the DC before the caller deletes it, as Windows does not delete a
    // bitmap that is still selected.
    SelectObject(memory, old);
    DeleteDC(memory);
}

// Finds the pixel rows behind the 40-byte header and a colour table of 4 bytes an entry. A 4-bit
// picture has 16 entries, so its rows start at 40 + 64 = 104; a 1-bit one has 2 and starts at 48.
// Depths above 8 are taken to carry 256 entries as well, which puts their rows at 1064.
HBITMAP fromDib(HDC dc, const std::vector<uint8_t>& dib, UINT usage = DIB_RGB_COLORS) {
    auto header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
    size_t entries = header->biBitCount <= 8 ? size_t(1) << header->biBitCount : 256;
    return CreateDIBitmap(dc, header, CBM_INIT, dib.data() + 40 + 4 * entries,
                          reinterpret_cast<const BITMAPINFO*>(dib.data()), usage);
}

}  // namespace

TEST(Palettes, APaletteKeepsItsEntriesAndIsCountedUntilDeleted) {
    runInPlatform([] {
        // The counts are compared with this starting point rather than with zero, so whatever the
        // platform itself holds does not matter.
        Live before = live();
        std::vector<PALETTEENTRY> made = {{0, 0, 0, 0}, {0, 255, 255, PC_NOCOLLAPSE}, {10, 20, 30, PC_RESERVED}};
        PaletteBlock block(made);
        HPALETTE palette = CreatePalette(block.logical());
        ASSERT_NE(palette, nullptr);
        Live with = before;
        ++with.palette;
        EXPECT_EQ(live(), with);

        EXPECT_EQ(entriesOf(palette), made);
        EXPECT_EQ(entriesOf(palette, 1, 1), std::vector<PALETTEENTRY>{made[1]});
        // Ten entries are asked for from index 2 of three, and only the one that exists comes
        // back. Starting at 3, just past the end, gives none.
        EXPECT_EQ(entriesOf(palette, 2, 10), std::vector<PALETTEENTRY>{made[2]});
        EXPECT_TRUE(entriesOf(palette, 3, 10).empty());
        EXPECT_EQ(GetPaletteEntries(palette, 0, 3, nullptr), 0u);

        EXPECT_TRUE(DeleteObject(palette));
        EXPECT_EQ(live(), before);
        // The handle is dead after the first delete: a second one fails, and reading entries
        // through it yields nothing.
        EXPECT_FALSE(DeleteObject(palette));
        EXPECT_TRUE(entriesOf(palette).empty());
    });
}

// Each refused block breaks one rule: no block, a version other than 0x300, no entries, one entry
// too many. The block of 256 then shows that the limit itself is allowed, and the final count that
// the refusals left nothing behind.
TEST(Palettes, AMalformedLogicalPaletteMakesNone) {
    runInPlatform([] {
        Live before = live();
        EXPECT_EQ(CreatePalette(nullptr), nullptr);
        PaletteBlock oldVersion({{1, 2, 3, 0}}, 0x200);
        EXPECT_EQ(CreatePalette(oldVersion.logical()), nullptr);
        PaletteBlock empty(std::vector<PALETTEENTRY>{});
        EXPECT_EQ(CreatePalette(empty.logical()), nullptr);
        PaletteBlock tooMany(std::vector<PALETTEENTRY>(257, PALETTEENTRY{1, 2, 3, 0}));
        EXPECT_EQ(CreatePalette(tooMany.logical()), nullptr);
        PaletteBlock full(std::vector<PALETTEENTRY>(256, PALETTEENTRY{1, 2, 3, 0}));
        HPALETTE palette = CreatePalette(full.logical());
        EXPECT_EQ(entriesOf(palette).size(), 256u);
        DeleteObject(palette);
        EXPECT_EQ(live(), before);
    });
}

TEST(Palettes, SelectingAPaletteGivesBackThePreviousOneAndRealisingCountsItsEntries) {
    runInPlatform([] {
        Canvas canvas(4, 4, RGB(1, 2, 3));
        PaletteBlock block({{0, 0, 0, 0}, {255, 255, 255, 0}});
        HPALETTE palette = CreatePalette(block.logical());

        HPALETTE previous = SelectPalette(canvas.dc(), palette, FALSE);
        // A fresh DC starts with the stock default palette, so that is what the first selection
        // hands back.
        EXPECT_EQ(previous, GetStockObject(DEFAULT_PALETTE));
        EXPECT_EQ(RealizePalette(canvas.dc()), 2u);
        // Getting the test's palette back here proves that it was the one selected. It also frees
        // the palette from the DC, so that it can be deleted below.
        EXPECT_EQ(SelectPalette(canvas.dc(), previous, TRUE), palette);
        EXPECT_EQ(RealizePalette(canvas.dc()), 20u) << "the default palette's twenty reserved colours";

        // Neither a palette into SelectObject nor another object into SelectPalette.
        EXPECT_EQ(SelectObject(canvas.dc(), palette), nullptr);
        HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
        // The brush is a valid GDI handle of the wrong kind, so the refusal has to come from
        // checking the object's type and not just from finding the handle.
        EXPECT_EQ(SelectPalette(canvas.dc(), reinterpret_cast<HPALETTE>(brush), FALSE), nullptr);
        EXPECT_EQ(SelectPalette(nullptr, palette, FALSE), nullptr);
        EXPECT_EQ(RealizePalette(nullptr), 0u);
        // Selecting the default palette once more returns what was selected until now, which shows
        // that the refused calls changed nothing.
        EXPECT_EQ(SelectPalette(canvas.dc(), previous, FALSE), previous) << "the default palette stayed selected";
        DeleteObject(brush);
        DeleteObject(palette);
        EXPECT_TRUE(canvas.untouched()) << "palettes draw nothing";
    });
}

struct DibCase {
    // Becomes the last part of the test's name, where gtest takes only letters, digits and
    // underscores.
    std::string what;
    Synthetic picture;
};

class CreateDIBitmapPixels : public ::testing::TestWithParam<DibCase> {};

TEST_P(CreateDIBitmapPixels, TheBitmapHasThePicturesOwnColours) {
    const Synthetic& s = GetParam().picture;
    runInPlatform([&] {
        // The canvas is three pixels larger each way than the picture, and the whole canvas is
        // copied. The extra margin must keep its background, which shows that nothing is drawn
        // from beyond the bitmap's edges.
        Canvas canvas(s.width + 3, s.height + 3, RGB(1, 2, 3));
        // Taken after the canvas is made, so that the canvas's own bitmap and DC belong to the
        // starting count.
        Live before = live();
        HBITMAP bitmap = fromDib(canvas.dc(), packed(s));
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(live().bitmap, before.bitmap + 1);
        show(bitmap, s.width + 3, s.height + 3, canvas);
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                // Inside the picture its own colour is wanted, in the margin the background. For
                // the 13 by 5 picture, pixel 12,4 is the last of the picture and 13,4 is already
                // margin.
                COLORREF want = x < s.width && y < s.height ? s.colour(x, y) : RGB(1, 2, 3);
                ASSERT_EQ(canvas.pixel(x, y), want) << "at " << x << "," << y;
            }
        EXPECT_TRUE(DeleteObject(bitmap));
        EXPECT_EQ(live(), before);
    });
}

// Every pixel its own colour index (or colour), so that a bit out of place shows.
static uint32_t diagonal(int x, int y, int colours) { return uint32_t((x + 3 * y) % colours); }

// DIB rows are padded to a multiple of 4 bytes, and most widths here make that matter: 33 pixels
// at 1 bit take 5 bytes and are stored in 8, and 5 pixels at 24 bits take 15 and are stored in 16.
// Seven pixels at 4 bits end in the middle of a byte. The last case stores its rows from the top
// down instead of from the bottom up.
INSTANTIATE_TEST_SUITE_P(
    Depths, CreateDIBitmapPixels,
    ::testing::Values(
        DibCase{"OneBit", {13, 5, 1, {RGB(0, 0, 0), RGB(0, 255, 255)}, [](int x, int y) { return diagonal(x, y, 2); }}},
        DibCase{"OneBitWhiteFirst",
                {33, 3, 1, {RGB(255, 255, 255), RGB(0, 128, 128)}, [](int x, int y) { return diagonal(x, y, 2); }}},
        DibCase{"FourBit", {7, 6, 4, vgaColours(), [](int x, int y) { return diagonal(x, y, 16); }}},
        DibCase{"EightBit",
                {9, 4, 8,
                 [] {
                     std::vector<COLORREF> colours;
                     // Red alone differs for each index, so no two indices share a colour. The
                     // picture's indices, x * 29 + y * 7, reach 253 at most and are different for
                     // all 36 pixels, so any swapped pair shows.
                     for (int i = 0; i < 256; ++i) colours.push_back(RGB(i, 255 - i, i / 2));
                     return colours;
                 }(),
                 [](int x, int y) { return uint32_t(x * 29 + y * 7) % 256; }}},
        DibCase{"TwentyFourBit",
                {5, 3, 24, {}, [](int x, int y) { return uint32_t(RGB(40 * x, 80 * y, 200 - 10 * x)); }}},
        DibCase{"ThirtyTwoBit", {3, 3, 32, {}, [](int x, int y) { return uint32_t(RGB(x, y, 90)); }}},
        DibCase{"TopDown", {6, 4, 4, vgaColours(), [](int x, int y) { return diagonal(x, y, 16); }, true}}),
    [](const auto& testInfo) { return testInfo.param.what; });

TEST(CreateDIBitmap, WithoutInitialPixelsTheBitmapIsBlackOfTheHeadersSize) {
    runInPlatform([] {
        Canvas canvas(6, 6, RGB(1, 2, 3));
        std::vector<uint8_t> dib = packed({4, 5, 4, vgaColours(), [](int, int) { return 15u; }});
        // Without CBM_INIT only the header is needed, so both the pixels and the info that
        // describes them may be null.
        HBITMAP bitmap = CreateDIBitmap(canvas.dc(), reinterpret_cast<const BITMAPINFOHEADER*>(dib.data()), 0, nullptr,
                                        nullptr, DIB_RGB_COLORS);
        ASSERT_NE(bitmap, nullptr);
        show(bitmap, 6, 6, canvas);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) EXPECT_EQ(canvas.pixel(x, y), x < 4 && y < 5 ? RGB(0, 0, 0) : RGB(1, 2, 3));
        DeleteObject(bitmap);
    });
}

struct Rejected {
    std::string what;
    // A plain function pointer, so the lambdas given for it cannot capture anything. It changes a
    // picture that was valid until then.
    void (*damage)(std::vector<uint8_t>& dib);
    UINT usage = DIB_RGB_COLORS;
};

class CreateDIBitmapRejects : public ::testing::TestWithParam<Rejected> {};

TEST_P(CreateDIBitmapRejects, AFormatItCannotReadGivesNoBitmap) {
    runInPlatform([] {
        Canvas canvas(2, 2, RGB(1, 2, 3));
        std::vector<uint8_t> dib = packed({8, 2, 4, vgaColours(), [](int x, int) { return uint32_t(x); }});
        // The picture starts as a good 8 by 2 one at 4 bits, so the single change is the reason
        // for the refusal.
        GetParam().damage(dib);
        Live before = live();
        EXPECT_EQ(fromDib(canvas.dc(), dib, GetParam().usage), nullptr);
        EXPECT_EQ(live(), before);
    });
}

// The compression value 2 is BI_RLE4, the run-length form meant for 4-bit pictures, so it is the
// compression and not the depth that is refused. A header size of 12 is the older
// BITMAPCOREHEADER. The width 40000 is beyond 32767, the largest signed 16-bit number. A negative
// height is not listed, because it marks a top-down picture. The last case leaves the bytes alone
// and differs only in its usage.
INSTANTIATE_TEST_SUITE_P(
    Formats, CreateDIBitmapRejects,
    ::testing::Values(Rejected{"ThreeBits", [](std::vector<uint8_t>& d) { putWord(d, bitCountField, 3); }},
                      Rejected{"SixteenBits", [](std::vector<uint8_t>& d) { putWord(d, bitCountField, 16); }},
                      Rejected{"NoBits", [](std::vector<uint8_t>& d) { putWord(d, bitCountField, 0); }},
                      Rejected{"RunLengthCompressed",
                               [](std::vector<uint8_t>& d) { putDword(d, compressionField, 2); }},
                      Rejected{"CoreHeaderSize", [](std::vector<uint8_t>& d) { putDword(d, sizeField, 12); }},
                      Rejected{"ZeroWidth", [](std::vector<uint8_t>& d) { putDword(d, widthField, 0); }},
                      Rejected{"NegativeWidth", [](std::vector<uint8_t>& d) { putDword(d, widthField, uint32_t(-8)); }},
                      Rejected{"ZeroHeight", [](std::vector<uint8_t>& d) { putDword(d, heightField, 0); }},
                      Rejected{"WiderThanAnyBitmap", [](std::vector<uint8_t>& d) { putDword(d, widthField, 40000); }},
                      Rejected{"PaletteIndices", [](std::vector<uint8_t>&) {}, DIB_PAL_COLORS}),
    [](const auto& testInfo) { return testInfo.param.what; });

TEST(CreateDIBitmap, MissingPartsOrAHugeSizeGiveNoBitmap) {
    runInPlatform([] {
        Canvas canvas(2, 2, RGB(1, 2, 3));
        std::vector<uint8_t> dib = packed({8, 2, 4, vgaColours(), [](int x, int) { return uint32_t(x); }});
        auto header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
        auto info = reinterpret_cast<const BITMAPINFO*>(dib.data());
        // Past the 40-byte header and 16 colours of 4 bytes each.
        const uint8_t* rows = dib.data() + 40 + 64;
        Live before = live();
        // Each of these four calls leaves out one argument and keeps the others valid, so no
        // refusal can be put down to another part.
        EXPECT_EQ(CreateDIBitmap(nullptr, header, CBM_INIT, rows, info, DIB_RGB_COLORS), nullptr);
        EXPECT_EQ(CreateDIBitmap(canvas.dc(), nullptr, CBM_INIT, rows, info, DIB_RGB_COLORS), nullptr);
        EXPECT_EQ(CreateDIBitmap(canvas.dc(), header, CBM_INIT, nullptr, info, DIB_RGB_COLORS), nullptr);
        EXPECT_EQ(CreateDIBitmap(canvas.dc(), header, CBM_INIT, rows, nullptr, DIB_RGB_COLORS), nullptr);

        std::vector<uint8_t> other = dib;
        // The header passed on its own still says 2 rows while the info now says 3, and the two
        // must agree.
        putDword(other, heightField, 3);
        EXPECT_EQ(CreateDIBitmap(canvas.dc(), header, CBM_INIT, rows, reinterpret_cast<const BITMAPINFO*>(other.data()),
                                 DIB_RGB_COLORS),
                  nullptr)
            << "the bits describe a picture of another size";

        std::vector<uint8_t> huge = dib;
        // 32768 by 32768 is 2 to the 30th pixels. No initial pixels are passed, so the refusal has
        // to come from the size in the header alone.
        putDword(huge, widthField, 32768);
        putDword(huge, heightField, 32768);
        EXPECT_EQ(CreateDIBitmap(canvas.dc(), reinterpret_cast<const BITMAPINFOHEADER*>(huge.data()), 0, nullptr,
                                 nullptr, DIB_RGB_COLORS),
                  nullptr)
            << "a gigapixel bitmap";
        EXPECT_EQ(live(), before);
    });
}
