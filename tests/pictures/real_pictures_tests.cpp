// The program's pictures, drawn from res/pictures: each has exactly the size,
// depth and colour table that the program relies on.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/pictures/le_bytes.h"

namespace {

using Table = std::vector<std::array<int, 3>>;  // red, green, blue

// The order matters as much as the colours, since pixels hold indices into it: 7 is the light grey
// and 8 the darker one.
const Table kVga = {{0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},  {0, 0, 128}, {128, 0, 128},
                    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
                    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};

// A file that cannot be opened gives an empty vector, which the callers' size assertions then
// report before they index it.
std::vector<uint8_t> readDrawn(const std::string& name) {
    std::ifstream in(std::filesystem::path(PICDRAW_DRAWN_DIR) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Checks the BITMAPINFOHEADER at `at` and the table after it; returns the
// set of colour indices that the pixel rows use.
std::set<unsigned> checkDib(const std::vector<uint8_t>& b, size_t at, int width, int height, int storedHeight,
                            int depth, const Table& table) {
    // 40 is the length of a BITMAPINFOHEADER; the offsets below are that structure's fields,
    // counted from `at`.
    EXPECT_EQ(le32(b, at), 40u);
    EXPECT_EQ(le32(b, at + 4), uint32_t(width));
    // Separate from `height` because an icon stores twice its height, for the colour rows and the
    // mask rows together.
    EXPECT_EQ(le32(b, at + 8), uint32_t(storedHeight));
    EXPECT_EQ(le16(b, at + 12), 1u);
    EXPECT_EQ(le16(b, at + 14), uint32_t(depth));
    EXPECT_EQ(le32(b, at + 16), 0u) << "uncompressed";
    // Zero means that the table has all the entries its depth allows: 2 for 1 bit and 16 for 4
    // bits.
    EXPECT_EQ(le32(b, at + 32), 0u) << "biClrUsed";
    EXPECT_EQ(table.size(), size_t(1) << depth) << "the full table";
    for (size_t i = 0; i < table.size(); ++i) {
        const size_t e = at + 40 + 4 * i;
        // An entry is stored as blue, green, red and a zero byte, so the first three are read
        // backwards to match Table.
        EXPECT_EQ((std::array<int, 3>{b.at(e + 2), b.at(e + 1), b.at(e)}), table[i]) << "entry " << i;
        EXPECT_EQ(b.at(e + 3), 0);
    }
    const size_t rows = at + 40 + 4 * table.size();
    // Rows are padded to whole 4-byte units. A 4-bit row of 150 pixels has 600 bits; (600 + 31) /
    // 32 is 19 units, or 76 bytes.
    const size_t stride = (size_t(width) * size_t(depth) + 31) / 32 * 4;
    std::set<unsigned> used;
    // Rows are taken in stored order, which need not be the order on screen, as only the set of
    // indices is wanted. The at() calls in pixelAt throw if the rows run past the end of the file.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) used.insert(pixelAt(b, rows + size_t(y) * stride, x, depth));
    return used;
}

struct BitmapCase {
    std::string file;
    int width, height, depth;
    Table table;
    size_t colours;  // how many of the table's colours the drawing uses, at least
};

// GoogleTest finds this by its name and uses it to show the parameter, so a failing case is listed
// by its file.
void PrintTo(const BitmapCase& c, std::ostream* os) { *os << c.file; }

class ProgramBitmap : public testing::TestWithParam<BitmapCase> {};

}  // namespace

TEST_P(ProgramBitmap, HasItsSizeDepthAndColourTable) {
    const BitmapCase c = GetParam();
    const std::vector<uint8_t> b = readDrawn(c.file);
    const size_t stride = (size_t(c.width) * size_t(c.depth) + 31) / 32 * 4;
    const size_t offBits = 14 + 40 + 4 * c.table.size();
    // The exact size leaves no room for missing or trailing bytes. For diplexer.bmp it is 62 + 36
    // * 175 = 6362. As an assertion it also guards the plain indexing below.
    ASSERT_EQ(b.size(), offBits + stride * size_t(c.height)) << c.file;
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(le32(b, 10), offBits);
    // Offset 34 is the image size field, 20 bytes into the info header that follows the 14-byte
    // file header.
    EXPECT_EQ(le32(b, 34), stride * size_t(c.height));
    EXPECT_GE(checkDib(b, 14, c.width, c.height, c.height, c.depth, c.table).size(), c.colours);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ProgramBitmap,
                         testing::Values(BitmapCase{"bitmapmenu.bmp", 150, 90, 4, kVga, 4},
                                         BitmapCase{"bitmap256.bmp", 345, 300, 1, {{0, 0, 0}, {0, 255, 255}}, 2},
                                         BitmapCase{"diplexer.bmp", 276, 175, 1, {{0, 0, 0}, {255, 255, 255}}, 2},
                                         BitmapCase{"vfo.bmp", 450, 330, 4, kVga, 6},
                                         BitmapCase{
                                             "listbitmap.bmp", 280, 404, 1, {{255, 255, 255}, {0, 128, 128}}, 2}),
                         [](const testing::TestParamInfo<BitmapCase>& testInfo) {
                             // A test name may hold only letters, digits and underscores, so the
                             // extension and its dot are cut off.
                             return testInfo.param.file.substr(0, testInfo.param.file.find('.'));
                         });

TEST(ProgramIcon, IsOne32By32SixteenColourImageWithASeeThroughGround) {
    const std::vector<uint8_t> b = readDrawn("dialogdemoone.ico");
    // A 6-byte directory and one 16-byte entry make 22; then come the header, 16 colours of 4
    // bytes, 32 colour rows of 16 bytes and 32 mask rows of 4 bytes.
    ASSERT_EQ(b.size(), 22u + 40 + 64 + 512 + 128);
    // Type 1 is an icon, and the next field says that it holds one image.
    EXPECT_EQ(le16(b, 2), 1u);
    EXPECT_EQ(le16(b, 4), 1u);
    EXPECT_EQ(b[6], 32);
    EXPECT_EQ(b[7], 32);
    EXPECT_EQ(b[8], 16);
    // The entry gives the image's place in the file, directly after the directory.
    EXPECT_EQ(le32(b, 18), 22u);
    EXPECT_GE(checkDib(b, 22, 32, 32, 64, 4, kVga).size(), 3u);

    // The colour rows come first and the 1-bit mask follows them.
    const size_t xorAt = 22 + 40 + 64, andAt = xorAt + 512;
    int seeThrough = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (pixelAt(b, andAt + size_t(y) * 4, x, 1) == 1) {
                ++seeThrough;
                // A set mask bit keeps the screen's pixel and the colour is then combined by XOR,
                // so any index but black would tint the background.
                EXPECT_EQ(pixelAt(b, xorAt + size_t(y) * 16, x, 4), 0u) << "see-through pixels are black";
            }
    EXPECT_GT(seeThrough, 100) << "the corners at least";
    EXPECT_LT(seeThrough, 32 * 32 - 200) << "the drawing covers a good part";
    // Rows are stored from the bottom up: mask row 0 is the lowest on screen and row 31 the
    // highest.
    EXPECT_EQ(pixelAt(b, andAt, 0, 1), 1u) << "bottom left corner";
    EXPECT_EQ(pixelAt(b, andAt + 31 * 4, 31, 1), 1u) << "top right corner";
}
