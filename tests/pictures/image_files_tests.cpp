/*
 * Checks the BMP and ICO writers byte by byte. The tests build a small picture with a known
 * pattern and colour table, encode it in memory and compare the headers, table, pixel rows and
 * padding at fixed offsets. The expected sizes are worked out apart from the encoder, and the
 * pattern function gives both the pixels drawn and the pixels expected back.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <vector>

#include "tests/pictures/le_bytes.h"
#include "tools/picdraw/image_files.h"

using picdraw::Picture;
using picdraw::Rgb;

namespace {

// The channels have ranges that do not overlap, at most 10 to 25, 100 to 115 and 200 to 215, so a
// swapped channel or a shifted entry shows at once.
std::vector<Rgb> table(int depth) {
    std::vector<Rgb> colours;
    for (int i = 0; i < 1 << depth; ++i) colours.push_back({uint8_t(10 + i), uint8_t(100 + i), uint8_t(200 + i)});
    return colours;
}

// A pattern in which every row and every column differs from its neighbours
// and from its mirror image, so that mixed-up rows or columns show.
unsigned pattern(int x, int y, int depth) { return unsigned(x * 7 + x / 3 + y * (y + 1) / 2 + x * y) % (1u << depth); }

// The kind keeps its default; the icon tests set it themselves.
Picture patterned(int width, int height, int depth) {
    Picture p;
    p.depth = depth;
    p.colours = table(depth);
    p.canvas = picdraw::Canvas(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p.canvas.plot({x, y}, uint8_t(pattern(x, y, depth)));
    return p;
}

}  // namespace

// Rows are padded to whole groups of 32 bits: 33 pixels of 4 bits are 132 bits, which take five
// groups or 20 bytes.
struct BmpCase {
    int width;
    int depth;
    uint32_t stride;  // bytes per stored row, worked out by hand
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// BmpCase. It makes a failing case readable.
static void PrintTo(const BmpCase& c, std::ostream* os) { *os << "width " << c.width << ", " << c.depth << " bit"; }

class BmpLayout : public testing::TestWithParam<BmpCase> {};

TEST_P(BmpLayout, HeadersTableAndPaddedRowsBottomUp) {
    const BmpCase c = GetParam();
    const int height = 3;
    const int entries = 1 << c.depth;
    const std::vector<uint8_t> b = picdraw::encodeBmp(patterned(c.width, height, c.depth));
    // File header, info header and four bytes for each table entry: 62 for 1 bit, 118 for 4 bits.
    const uint32_t offBits = 14 + 40 + 4 * uint32_t(entries);

    // The size must be right before anything else is read, as the checks below index the bytes
    // directly.
    ASSERT_EQ(b.size(), offBits + c.stride * height);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(le32(b, 2), b.size());
    EXPECT_EQ(le32(b, 6), 0u);
    EXPECT_EQ(le32(b, 10), offBits);
    EXPECT_EQ(le32(b, 14), 40u);
    EXPECT_EQ(le32(b, 18), uint32_t(c.width));
    EXPECT_EQ(le32(b, 22), uint32_t(height)) << "positive: rows are stored bottom-up";
    EXPECT_EQ(le16(b, 26), 1u);
    EXPECT_EQ(le16(b, 28), uint32_t(c.depth));
    EXPECT_EQ(le32(b, 30), 0u) << "BI_RGB";
    EXPECT_EQ(le32(b, 34), c.stride * height);
    EXPECT_EQ(le32(b, 46), 0u) << "biClrUsed";
    EXPECT_EQ(le32(b, 50), 0u) << "biClrImportant";

    for (int i = 0; i < entries; ++i) {
        const size_t at = 54 + 4 * size_t(i);
        EXPECT_EQ(b[at], 200 + i) << "blue first";
        EXPECT_EQ(b[at + 1], 100 + i);
        EXPECT_EQ(b[at + 2], 10 + i);
        EXPECT_EQ(b[at + 3], 0);
    }

    for (int y = 0; y < height; ++y) {
        // Row 0 of the picture is the last one stored, so y counts back from the end.
        const size_t row = offBits + size_t(height - 1 - y) * c.stride;
        for (int x = 0; x < c.width; ++x)
            EXPECT_EQ(pixelAt(b, row, x, c.depth), pattern(x, y, c.depth)) << x << "," << y;
        // Bytes that hold pixels, rounded up: 33 pixels of 4 bits use 17 of the 20 bytes, and the
        // other three must be zero.
        const size_t used = (size_t(c.width) * size_t(c.depth) + 7) / 8;
        for (size_t k = used; k < c.stride; ++k) EXPECT_EQ(b[row + k], 0) << "padding of row " << y;
        // When the pixels fill the last byte there are no spare bits, and the mask would come out
        // as 255 and test real pixels. For 5 pixels of 1 bit it is 7, the low three bits.
        if (c.width * c.depth % 8 != 0) {
            const unsigned spare = b[row + used - 1] & ((1u << (8 - c.width * c.depth % 8)) - 1);
            EXPECT_EQ(spare, 0u) << "bits after the last pixel";
        }
    }
}

// The widths fall just under, on and just over a 32-bit boundary, for both depths.
INSTANTIATE_TEST_SUITE_P(OddWidths, BmpLayout,
                         testing::Values(BmpCase{5, 1, 4}, BmpCase{33, 1, 8}, BmpCase{32, 1, 4}, BmpCase{5, 4, 4},
                                         BmpCase{33, 4, 20}, BmpCase{8, 4, 4}, BmpCase{276, 1, 36}));

TEST(BmpWriter, RefusesWhatABitmapCannotHold) {
    Picture seeThrough = patterned(4, 4, 1);
    seeThrough.canvas.plot({1, 1}, picdraw::kTransparent);
    EXPECT_THROW(picdraw::encodeBmp(seeThrough), std::invalid_argument);

    // Four bits need 16 entries, and only two are left.
    Picture shortTable = patterned(4, 4, 4);
    shortTable.colours.resize(2);
    EXPECT_THROW(picdraw::encodeBmp(shortTable), std::invalid_argument);

    // The table of a 1-bit picture ends at index 1.
    Picture outsideTable = patterned(4, 4, 1);
    outsideTable.canvas.plot({0, 0}, 5);
    EXPECT_THROW(picdraw::encodeBmp(outsideTable), std::invalid_argument);
}

TEST(IcoWriter, OneImageWithColourRowsThenMaskRows) {
    Picture icon = patterned(32, 32, 4);
    icon.kind = picdraw::PictureKind::Icon;
    icon.canvas.plot({3, 0}, picdraw::kTransparent);    // top row
    icon.canvas.plot({31, 31}, picdraw::kTransparent);  // bottom row, last pixel
    const std::vector<uint8_t> b = picdraw::encodeIco(icon);

    // A row of 32 pixels takes 16 bytes at 4 bits and 4 bytes in the 1-bit mask, so neither needs
    // padding.
    const size_t colourRows = 16 * 32, maskRows = 4 * 32;
    ASSERT_EQ(b.size(), 6 + 16 + 40 + 64 + colourRows + maskRows);
    EXPECT_EQ(le16(b, 0), 0u);
    EXPECT_EQ(le16(b, 2), 1u) << "an icon";
    EXPECT_EQ(le16(b, 4), 1u) << "one image";
    EXPECT_EQ(b[6], 32);
    EXPECT_EQ(b[7], 32);
    EXPECT_EQ(b[8], 16) << "colours";
    EXPECT_EQ(b[9], 0);
    EXPECT_EQ(le16(b, 10), 1u);
    EXPECT_EQ(le16(b, 12), 4u);
    // The directory header and its one entry take 6 + 16 = 22 bytes; the image is all the rest and
    // starts right there.
    EXPECT_EQ(le32(b, 14), b.size() - 22);
    EXPECT_EQ(le32(b, 18), 22u);

    EXPECT_EQ(le32(b, 22), 40u);
    EXPECT_EQ(le32(b, 26), 32u);
    EXPECT_EQ(le32(b, 30), 64u) << "colour rows and mask rows together";
    EXPECT_EQ(le16(b, 34), 1u);
    EXPECT_EQ(le16(b, 36), 4u);
    EXPECT_EQ(le32(b, 38), 0u);
    EXPECT_EQ(le32(b, 42), colourRows + maskRows);
    EXPECT_EQ(b[62 + 4 * 5], 205) << "entry 5, blue";

    const size_t xorAt = 62 + 64, andAt = xorAt + colourRows;
    const size_t topXor = xorAt + 31 * 16, topAnd = andAt + 31 * 4;  // the top row is stored last
    // An icon is drawn by ANDing the mask onto the screen and XORing the colours over it, so a
    // see-through pixel has to be right in both sets of rows.
    EXPECT_EQ(pixelAt(b, topXor, 3, 4), 0u) << "see-through: colour 0";
    EXPECT_EQ(pixelAt(b, topAnd, 3, 1), 1u) << "see-through: mask 1";
    EXPECT_EQ(pixelAt(b, topXor, 4, 4), pattern(4, 0, 4));
    EXPECT_EQ(pixelAt(b, topAnd, 4, 1), 0u);
    EXPECT_EQ(pixelAt(b, andAt, 31, 1), 1u) << "bottom row stored first";
    EXPECT_EQ(pixelAt(b, xorAt, 31, 4), 0u);
    int maskBits = 0;
    for (size_t i = andAt; i < b.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) maskBits += (b[i] >> bit) & 1;
    // Just the two pixels plotted see-through, so no other pixel is masked by mistake.
    EXPECT_EQ(maskBits, 2);
}

TEST(IcoWriter, PadsNarrowMaskRowsToFourBytes) {
    Picture icon = patterned(16, 16, 1);
    icon.kind = picdraw::PictureKind::Icon;
    icon.canvas.plot({15, 15}, picdraw::kTransparent);
    const std::vector<uint8_t> b = picdraw::encodeIco(icon);
    // The table has two entries, 8 bytes. Sixteen pixels of 1 bit fill only 2 bytes, so colour
    // rows and mask rows are both padded to 4.
    const size_t xorAt = 22 + 40 + 8, andAt = xorAt + 4 * 16;
    ASSERT_EQ(b.size(), andAt + 4 * 16);
    EXPECT_EQ(b[8], 2) << "colours";
    // The leftmost pixel is the highest bit, so pixel 15 is the lowest bit of the second byte.
    EXPECT_EQ(b[andAt + 1], 0x01) << "pixel 15 of the bottom row";
    EXPECT_EQ(b[andAt + 2], 0);
    EXPECT_EQ(b[andAt + 3], 0);
}
