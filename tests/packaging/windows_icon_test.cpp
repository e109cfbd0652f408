// The Windows icon file that the icon renderer writes: its directory, its
// bitmap images against the desktop's PNG icons drawn from the same picture,
// its 256-pixel PNG image, and the renderer's refusals.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "headless/png_writer.h"
#include "tests/temp_folder.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A file that cannot be opened gives an empty vector, which the callers' own checks turn into a
// failure.
Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// at() throws on a truncated file, so a read past the end fails the test instead of returning
// stray bytes.
uint32_t le16(const Bytes& b, size_t at) { return uint32_t(b.at(at)) | uint32_t(b.at(at + 1)) << 8; }
uint32_t le32(const Bytes& b, size_t at) { return le16(b, at) | le16(b, at + 2) << 16; }
uint32_t be32(const Bytes& b, size_t at) {
    return uint32_t(b.at(at)) << 24 | uint32_t(b.at(at + 1)) << 16 | uint32_t(b.at(at + 2)) << 8 | b.at(at + 3);
}

struct Entry {
    int size = 0;  // 256 where the directory says 0
    uint32_t planes = 0, bitCount = 0, bytes = 0, offset = 0;
};

// The see-through colour of a PNG the renderer wrote: its tRNS chunk, 16 bits
// a sample.
gdi::Pixel transparentColour(const Bytes& png) {
    const std::string text(png.begin(), png.end());
    const size_t at = text.find("tRNS");
    if (at == std::string::npos || at + 10 > png.size()) {
        ADD_FAILURE() << "no tRNS chunk";
        return 0;
    }
    // Samples are stored high byte first and an 8-bit picture's value is in the low byte, hence
    // the odd steps 5, 7 and 9.
    return gdi::rgbPixel(png[at + 5], png[at + 7], png[at + 9]);
}

// Reads the icon's directory afresh for each test into entries, which the tests then use to find
// the images in ico. A fatal failure in SetUp keeps the test body from running, so the tests may
// rely on a complete directory.
class WindowsIcon : public ::testing::Test {
protected:
    void SetUp() override {
        ico = readBytes(ICO_FILE);
        ASSERT_GE(ico.size(), 6u) << ICO_FILE;
        const uint32_t count = le16(ico, 4);
        // Six header bytes, then 16 for each entry; past this check the unchecked ico[at] below
        // stays inside the file.
        ASSERT_GE(ico.size(), 6 + 16 * size_t(count));
        for (uint32_t i = 0; i < count; ++i) {
            const size_t at = 6 + 16 * size_t(i);
            Entry e;
            e.size = ico[at] == 0 ? 256 : ico[at];
            EXPECT_EQ(ico[at + 1], ico[at]) << "entry " << i << " is not square";
            e.planes = le16(ico, at + 4);
            e.bitCount = le16(ico, at + 6);
            e.bytes = le32(ico, at + 8);
            e.offset = le32(ico, at + 12);
            entries.push_back(e);
        }
    }

    // Null when the directory lacks the size. The pointer is into entries and lasts only while
    // that vector is unchanged.
    const Entry* entry(int size) const {
        for (const Entry& e : entries)
            if (e.size == size) return &e;
        return nullptr;
    }

    static std::string desktopPng(int size) {
        return std::string(DESKTOP_ICON_DIR) + "/" + std::to_string(size) + "x" + std::to_string(size) +
               "/apps/tolvane.png";
    }

    Bytes ico;
    std::vector<Entry> entries;
};

TEST_F(WindowsIcon, DirectoryListsEverySizeWithItsImagesEndToEnd) {
    EXPECT_EQ(le16(ico, 0), 0u);
    EXPECT_EQ(le16(ico, 2), 1u) << "not an icon";
    const std::vector<int> sizes = {16, 24, 32, 48, 64, 256};
    ASSERT_EQ(entries.size(), sizes.size());
    // The first image starts right after the directory: with six entries at 6 + 16 * 6 = 102.
    uint32_t next = uint32_t(6 + 16 * entries.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(entries[i].size, sizes[i]);
        EXPECT_EQ(entries[i].planes, 1u);
        EXPECT_EQ(entries[i].bitCount, 32u);
        EXPECT_EQ(entries[i].offset, next);
        next = entries[i].offset + entries[i].bytes;
    }
    EXPECT_EQ(next, ico.size()) << "the images do not end where the file does";
}

// Each bitmap image shows the desktop icon of its size pixel for pixel, its
// alpha and its AND mask both marking the see-through pixels.
TEST_F(WindowsIcon, BitmapImagesMatchTheDesktopIcons) {
    for (int size : {16, 32, 48, 64}) {
        SCOPED_TRACE(std::to_string(size) + " px");
        const Entry* e = entry(size);
        ASSERT_NE(e, nullptr);
        // Mask rows hold one bit a pixel, padded to a multiple of 4 bytes: 16 pixels take 4 bytes,
        // 48 take 8.
        const uint32_t maskStride = (uint32_t(size) + 31) / 32 * 4;
        const uint32_t pixelBytes = uint32_t(size * size) * 4;
        ASSERT_EQ(e->bytes, 40 + pixelBytes + maskStride * uint32_t(size));
        ASSERT_LE(size_t(e->offset) + e->bytes, ico.size());
        const size_t h = e->offset;
        EXPECT_EQ(le32(ico, h), 40u);
        EXPECT_EQ(le32(ico, h + 4), uint32_t(size));
        EXPECT_EQ(le32(ico, h + 8), uint32_t(size * 2)) << "the height counts the colours and the mask";
        EXPECT_EQ(le16(ico, h + 12), 1u);
        EXPECT_EQ(le16(ico, h + 14), 32u);
        EXPECT_EQ(le32(ico, h + 16), 0u) << "not BI_RGB";

        std::string error;
        const std::optional<gdi::Framebuffer> png = host::readPng(desktopPng(size), &error);
        ASSERT_TRUE(png) << error;
        // The framebuffer is compared by colour, so its see-through pixels are found as those
        // equal to the tRNS colour.
        const gdi::Pixel key = transparentColour(readBytes(desktopPng(size)));
        int seeThrough = 0, opaque = 0;
        for (int y = 0; y < size; ++y) {
            // For a 16-pixel icon, y = 0 is the last stored row, 15 * 64 = 960 bytes into the
            // colours.
            const size_t row = h + 40 + size_t(size - 1 - y) * size_t(size) * 4;  // bottom-up
            const size_t maskRow = h + 40 + pixelBytes + size_t(size - 1 - y) * maskStride;
            for (int x = 0; x < size; ++x) {
                // Stored as blue, green, red, alpha; read little-endian that is 0xAARRGGBB, so the
                // top byte is alpha and the rest compares directly with a Pixel.
                const uint32_t bgra = le32(ico, row + size_t(x) * 4);
                // The leftmost pixel is the highest bit: x = 10 tests 0x20 in the second byte.
                const bool masked = ico[maskRow + size_t(x / 8)] & (0x80 >> (x % 8));
                const gdi::Pixel want = png->at(x, y);
                if (want == key) {
                    ++seeThrough;
                    EXPECT_TRUE(masked) << x << "," << y;
                    EXPECT_EQ(bgra >> 24, 0u) << x << "," << y;
                } else {
                    ++opaque;
                    EXPECT_FALSE(masked) << x << "," << y;
                    EXPECT_EQ(bgra, 0xFF000000u | want) << x << "," << y;
                }
            }
        }
        // Without both kinds of pixel one branch above would have checked nothing.
        EXPECT_GT(seeThrough, 0);
        EXPECT_GT(opaque, 0);
    }
}

// The 256-pixel image is an RGBA PNG: the 64-pixel desktop icon four times
// larger, its see-through pixels with alpha 0 and no colour, the others
// opaque. Decoded here with zlib: one IDAT chunk, every row unfiltered, as
// the renderer writes it.
TEST_F(WindowsIcon, LargestImageIsAnRgbaPngOfTheSamePicture) {
    const Entry* e = entry(256);
    ASSERT_NE(e, nullptr);
    ASSERT_LE(size_t(e->offset) + e->bytes, ico.size());
    const Bytes png(ico.begin() + e->offset, ico.begin() + e->offset + e->bytes);
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 8 signature bytes and the 25 of the IHDR chunk: length, name, 13 bytes of data and checksum.
    // IDAT must follow at once.
    ASSERT_GE(png.size(), 33u);
    ASSERT_EQ(Bytes(png.begin(), png.begin() + 8), signature);
    ASSERT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(be32(png, 16), 256u);
    EXPECT_EQ(be32(png, 20), 256u);
    EXPECT_EQ(png[24], 8) << "bit depth";
    EXPECT_EQ(png[25], 6) << "not RGBA";
    const size_t idat = 33;
    ASSERT_EQ(std::string(png.begin() + idat + 4, png.begin() + idat + 8), "IDAT");
    const size_t packed = be32(png, idat);
    // The 12 are the chunk's length, name and checksum; this keeps uncompress within the image.
    ASSERT_LE(idat + 12 + packed, png.size());
    // Each row is a filter byte and 1024 bytes of samples, 262400 bytes in all.
    Bytes raw(256 * (1 + 256 * 4));
    // Goes in as the room available and comes out as the bytes written: too much data is an error
    // from uncompress, too little shows in the size check.
    uLongf rawSize = uLongf(raw.size());
    ASSERT_EQ(uncompress(raw.data(), &rawSize, png.data() + idat + 8, uLong(packed)), Z_OK);
    ASSERT_EQ(rawSize, raw.size());

    std::string error;
    const std::optional<gdi::Framebuffer> small = host::readPng(desktopPng(64), &error);
    ASSERT_TRUE(small) << error;
    const gdi::Pixel key = transparentColour(readBytes(desktopPng(64)));
    int mismatches = 0, seeThrough = 0;
    for (int y = 0; y < 256; ++y) {
        const size_t row = size_t(y) * (1 + 256 * 4);
        ASSERT_EQ(raw[row], 0) << "row " << y << " is filtered";
        for (int x = 0; x < 256; ++x) {
            const unsigned char* p = &raw[row + 1 + size_t(x) * 4];
            // Each small pixel covers a 4 x 4 block: (255, 7) comes from (63, 1).
            const gdi::Pixel want = small->at(x / 4, y / 4);
            const uint32_t rgba = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
            seeThrough += want == key;
            // A Pixel is 0xRRGGBB, so shifting it and adding full alpha gives 0xRRGGBBFF. Counting
            // gives one failure for a wrong image instead of one per pixel.
            mismatches += rgba != (want == key ? 0u : (want << 8 | 0xFF));
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(seeThrough, 0);
}

struct Refusal {
    const char* name;
    std::string args;  // after --fonts DIR --ico
    // 2 for a size that is missing or out of range, 1 for a picture or output path the renderer
    // cannot use.
    int status;
};

TEST(WindowsIconRenderer, RefusesWhatAnIconFileCannotHold) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string icon = std::string(PICTURE_DIR) + "/dialogdemoone.pic";
    const std::string schematic = std::string(PICTURE_DIR) + "/vfo.pic";
    const std::string out = folder.file("out.ico");
    const std::vector<Refusal> cases = {
        {"a size above 256", icon + " " + out + " 32 512", 2},
        {"a size below 8", icon + " " + out + " 4", 2},
        {"no size", icon + " " + out, 2},
        {"a picture that is no icon", schematic + " " + out + " 32", 1},
        {"a folder that does not exist", icon + " " + folder.file("none/out.ico") + " 32 256", 1},
    };
    for (const Refusal& c : cases) {
        // Each run's 2> empties err first, so the message found there is this case's own.
        const std::string command =
            std::string(ICON_RENDER) + " --fonts " + FONT_DIR + " --ico " + c.args + " 2>" + folder.file("err");
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.name;
        EXPECT_FALSE(readBytes(folder.file("err")).empty()) << c.name << ": no message";
    }
    // Covers the four cases that name out; the last one's folder does not exist.
    EXPECT_FALSE(std::filesystem::exists(out)) << "a refused icon file was written";
}

}  // namespace
