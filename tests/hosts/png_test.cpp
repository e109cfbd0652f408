/*
 * Tests the PNG writer and reader against each other, against libpng, and against files put
 * together by hand. A generated picture goes out through writePng and comes back through readPng
 * or libpng, and other pictures are encoded by libpng and read by readPng. The hand-made files are
 * built from small helpers that give chunks correct lengths and checksums, so that a bad file can
 * break one chosen rule. The suites share a fixture that gives a test its own temporary directory
 * and removes it afterwards.
 */
#include "hosts/headless/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using host::readPng;
using host::writePng;

// A picture where neighbouring pixels and the three channels all differ.
gdi::Framebuffer pattern(int width, int height) {
    gdi::Framebuffer fb(width, height);
    // The seed is fixed, so the same size gives the same picture on every run; the unsigned
    // arithmetic simply wraps round.
    uint32_t state = 12345;
    for (gdi::Pixel& p : fb.pixels) {
        state = state * 1103515245 + 12345;
        // The shift drops the low bits, which vary least in such a generator. The mask leaves the
        // top byte zero, so pixels can be compared whole with those read back.
        p = (state >> 8) & 0xFFFFFF;
    }
    return fb;
}

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed at the end of the statement, so a read that follows finds all the
// bytes. An existing file is replaced.
void putFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class PngFiles : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');  // parameterised names have slashes
        // The process id and the test name together keep tests apart when several run at the same
        // time.
        dir_ = fs::temp_directory_path() / ("tolvane-png-" + std::to_string(getpid()) + "-" + name);
        fs::create_directories(dir_);
    }
    // GoogleTest calls this after a failed assertion in the test body as well, so failures leave
    // no files behind.
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

// ---- Writing and reading back -----------------------------------------------

struct Size {
    int width, height;
};
void PrintTo(const Size& size, std::ostream* os) { *os << size.width << "x" << size.height; }

// Takes WithParamInterface and not TestWithParam, since PngFiles is already a testing::Test and a
// second such base would be ambiguous.
class PngRoundTrip : public PngFiles, public testing::WithParamInterface<Size> {};

TEST_P(PngRoundTrip, ReadGivesThePixelsWritten) {
    const gdi::Framebuffer fb = pattern(GetParam().width, GetParam().height);
    std::string error;
    ASSERT_TRUE(writePng(path("a.png"), fb, &error)) << error;
    const auto back = readPng(path("a.png"), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, fb.width);
    EXPECT_EQ(back->height, fb.height);
    EXPECT_EQ(back->pixels, fb.pixels);
}

// libpng is a decoder that shares nothing with ours.
TEST_P(PngRoundTrip, LibpngReadsThePixelsWritten) {
    const gdi::Framebuffer fb = pattern(GetParam().width, GetParam().height);
    ASSERT_TRUE(writePng(path("a.png"), fb, nullptr));

    png_image image{};
    // libpng checks the version before it reads anything, and the rest of the struct has to be
    // zero.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path("a.png").c_str())) << image.message;
    EXPECT_EQ(int(image.width), fb.width);
    EXPECT_EQ(int(image.height), fb.height);
    // At this point format still describes the file itself; the next assignment replaces it with
    // the layout wanted for the output.
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, 0u);
    image.format = PNG_FORMAT_RGB;
    // PNG_IMAGE_SIZE is worked out from the format, so it must come after the format is set.
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;

    // A row stride of 0 above means rows without padding, so pixel i starts at byte 3 * i.
    for (size_t i = 0; i < fb.pixels.size(); ++i)
        ASSERT_EQ(gdi::rgbPixel(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]), fb.pixels[i]) << "pixel " << i;
}

INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip, testing::Values(Size{1, 1}, Size{641, 3}, Size{3, 641}, Size{640, 480}),
                         [](const testing::TestParamInfo<Size>& testInfo) {
                             return std::to_string(testInfo.param.width) + "x" + std::to_string(testInfo.param.height);
                         });

TEST_F(PngFiles, SamePixelsGiveSameBytesWithOnlyTheCriticalChunks) {
    const gdi::Framebuffer fb = pattern(37, 11);
    ASSERT_TRUE(writePng(path("a.png"), fb, nullptr));
    ASSERT_TRUE(writePng(path("b.png"), fb, nullptr));
    const std::string bytes = fileBytes(path("a.png"));
    EXPECT_EQ(bytes, fileBytes(path("b.png")));

    std::vector<std::string> chunks;
    // Starts after the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, the data and a
    // 4-byte CRC, hence the step of 12 + length: the header at 8 has 13 data bytes, so the next
    // chunk is at 33.
    for (size_t pos = 8; pos + 8 <= bytes.size();) {
        // The length is big-endian. The casts stop a byte of 0x80 or more from being sign-extended
        // into the upper bits.
        const auto length = size_t(static_cast<unsigned char>(bytes[pos])) << 24 |
                            size_t(static_cast<unsigned char>(bytes[pos + 1])) << 16 |
                            size_t(static_cast<unsigned char>(bytes[pos + 2])) << 8 |
                            size_t(static_cast<unsigned char>(bytes[pos + 3]));
        chunks.push_back(bytes.substr(pos + 4, 4));
        pos += 12 + length;
    }
    EXPECT_EQ(chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // Depth and colour type follow 8 bytes of signature, 8 of length and type, and 8 of width and
    // height, which makes offset 24.
    EXPECT_EQ(bytes.substr(24, 2), std::string("\x08\x02", 2));  // 8-bit RGB
}

TEST_F(PngFiles, AlphaByteOfThePixelsIsNotWritten) {
    gdi::Framebuffer fb = pattern(4, 4);
    // Copied before the top bytes are set, because this is what the reader must return.
    const gdi::Framebuffer clean = fb;
    for (gdi::Pixel& p : fb.pixels) p |= 0xFF000000;
    ASSERT_TRUE(writePng(path("a.png"), fb, nullptr));
    const auto back = readPng(path("a.png"), nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, clean.pixels);
}

TEST_F(PngFiles, WriteToAPathThatCannotBeOpenedFails) {
    const std::string target = path("no-such-dir/a.png");
    std::string error;
    EXPECT_FALSE(writePng(target, pattern(2, 2), &error));
    EXPECT_NE(error.find(target), std::string::npos) << error;
    EXPECT_FALSE(writePng(target, pattern(2, 2), nullptr));  // no message wanted: still no crash
}

TEST_F(PngFiles, WriteRejectsAFramebufferWithoutAValidSize) {
    // One pixel short: 15 for a 4x4 picture.
    gdi::Framebuffer wrongCount = pattern(4, 4);
    wrongCount.pixels.pop_back();
    for (const gdi::Framebuffer& fb : {gdi::Framebuffer(), wrongCount, gdi::Framebuffer(0, 5)}) {
        std::string error;
        EXPECT_FALSE(writePng(path("a.png"), fb, &error));
        EXPECT_FALSE(error.empty());
        // The size has to be checked before the file is opened, or a refused picture would leave
        // an empty file.
        EXPECT_FALSE(fs::exists(path("a.png")));
    }
}

// ---- Files from another encoder: every row filter, and alpha ---------------

struct Encoding {
    const char* name;
    int filter;  // PNG_FILTER_*
    bool alpha;
};
void PrintTo(const Encoding& encoding, std::ostream* os) { *os << encoding.name; }

class PngFromLibpng : public PngFiles, public testing::WithParamInterface<Encoding> {};

// libpng reports errors with longjmp, so this holds nothing that needs unwinding.
bool encodeWithLibpng(png_structp png, png_infop info, std::FILE* file, png_bytepp rows, int width, int height,
                      int filter, bool alpha) {
    // An error in a libpng call below comes back to this point with a nonzero value, so the jump
    // must be set before the first of them.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filter);
    png_set_rows(png, info, rows);
    // Writes header, rows and end in one go, from the info and row pointers set above.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

// Writes fb with one row filter throughout; with alpha, every pixel gets a
// different alpha, which must not leak into the colours read.
bool writeWithLibpng(const char* path, const gdi::Framebuffer& fb, int filter, bool alpha) {
    const int channels = alpha ? 4 : 3;
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i < fb.pixels.size(); ++i) {
        const gdi::Pixel p = fb.pixels[i];
        bytes.insert(bytes.end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                   static_cast<unsigned char>(p)});
        // The cast wraps at 256: pixel 36 gets 252 and pixel 37 gets 3.
        if (alpha) bytes.push_back(static_cast<unsigned char>(i * 7));
    }
    std::vector<png_bytep> rows;
    // The pointers go into bytes, so they may be taken only once it is complete; a later push_back
    // could move its storage.
    for (int y = 0; y < fb.height; ++y) rows.push_back(bytes.data() + size_t(y) * fb.width * channels);

    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The checks run left to right, so encoding starts only with both structs made. libpng accepts
    // null in the calls before and after this line.
    const bool ok = png && info && encodeWithLibpng(png, info, file, rows.data(), fb.width, fb.height, filter, alpha);
    png_destroy_write_struct(&png, &info);
    // fclose stands first so that the file is closed even when encoding failed. It also reports a
    // failure to write out buffered data.
    return std::fclose(file) == 0 && ok;
}

TEST_P(PngFromLibpng, ReadGivesTheColours) {
    const gdi::Framebuffer fb = pattern(29, 13);
    ASSERT_TRUE(writeWithLibpng(path("a.png").c_str(), fb, GetParam().filter, GetParam().alpha));
    std::string error;
    const auto back = readPng(path("a.png"), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->pixels, fb.pixels);
}

// Sub, Average and Paeth predict from the pixel to the left, whose distance is 3 bytes without
// alpha and 4 with it, so these three are run both ways.
INSTANTIATE_TEST_SUITE_P(
    Filters, PngFromLibpng,
    testing::Values(Encoding{"None", PNG_FILTER_NONE, false}, Encoding{"Sub", PNG_FILTER_SUB, false},
                    Encoding{"Up", PNG_FILTER_UP, false}, Encoding{"Average", PNG_FILTER_AVG, false},
                    Encoding{"Paeth", PNG_FILTER_PAETH, false}, Encoding{"SubWithAlpha", PNG_FILTER_SUB, true},
                    Encoding{"AverageWithAlpha", PNG_FILTER_AVG, true},
                    Encoding{"PaethWithAlpha", PNG_FILTER_PAETH, true}),
    [](const testing::TestParamInfo<Encoding>& testInfo) { return std::string(testInfo.param.name); });

// ---- Files that are not what they should be ------------------------------

std::string be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// The CRC covers the type and the data but not the length. An empty chunk still takes 12 bytes.
std::string chunk(const std::string& type, const std::string& data) {
    const std::string typed = type + data;
    const auto crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size())));
    return be32(uint32_t(data.size())) + typed + be32(crc);
}

// Builds the 13 header bytes; the two zeros are the compression and filter methods. The defaults
// give 8-bit RGB without interlacing.
std::string header(uint32_t width, uint32_t height, int depth = 8, int colour = 2, int interlace = 0) {
    return chunk("IHDR", be32(width) + be32(height) + char(depth) + char(colour) + '\0' + '\0' + char(interlace));
}

// The caller supplies the raw rows with a filter byte in front of each; nothing is added here.
std::string imageData(const std::string& raw) {
    uLongf size = compressBound(uLong(raw.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             uLong(raw.size()));
    // compress has put the real length into size, which began as the worst case, and the unused
    // tail must not get into the chunk.
    packed.resize(size);
    return chunk("IDAT", packed);
}

const std::string kSignature = "\x89PNG\r\n\x1a\n";
const std::string kEnd = chunk("IEND", "");
// One 2x1 RGB row, filter none: red, green.
const std::string kRow = std::string("\0\xFF\0\0\0\xFF\0", 7);

// A lower-case first letter in the type marks a chunk that a reader may ignore. One stands before
// the image data and one after.
TEST_F(PngFiles, ReadSkipsAncillaryChunks) {
    putFile(path("a.png"), kSignature + header(2, 1) + chunk("tEXt", "Title\0x") + imageData(kRow) +
                               chunk("tIME", std::string(7, '\1')) + kEnd);
    std::string error;
    const auto back = readPng(path("a.png"), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->pixels, (std::vector<gdi::Pixel>{0xFF0000, 0x00FF00}));
}

struct BadFile {
    const char* name;
    std::string bytes;
    // Searched for within the message, so the rest of the wording may change.
    const char* reason;  // a part of the message
};
void PrintTo(const BadFile& file, std::ostream* os) { *os << file.name; }

class PngBadFile : public PngFiles, public testing::WithParamInterface<BadFile> {};

TEST_P(PngBadFile, IsRejectedWithItsReason) {
    putFile(path("bad.png"), GetParam().bytes);
    std::string error;
    EXPECT_FALSE(readPng(path("bad.png"), &error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    EXPECT_NE(error.find(path("bad.png")), std::string::npos) << error;
}

// Rows are sized against the header: a 2x1 RGB picture needs 1 + 6 = 7 raw bytes, which is kRow.
// With a 2x2 header 14 are needed, so the data is too short; with 1x1 only 4, so it is too long.
// BadCrc changes the byte at offset 10 of the chunk, past 4 bytes of length, 4 of type and 2 of
// zlib header, and keeps the old CRC. Row filters run from 0 to 4, which makes 5 unknown.
INSTANTIATE_TEST_SUITE_P(
    Files, PngBadFile,
    testing::Values(
        BadFile{"Empty", "", "not a PNG"}, BadFile{"Text", "P3\n2 1\n255\n", "not a PNG"},
        BadFile{"SixteenBit", kSignature + header(2, 1, 16) + imageData(kRow) + kEnd, "only 8-bit"},
        BadFile{"Palette", kSignature + header(2, 1, 8, 3) + imageData(kRow) + kEnd, "only 8-bit"},
        BadFile{"Interlaced", kSignature + header(2, 1, 8, 2, 1) + imageData(kRow) + kEnd, "only 8-bit"},
        BadFile{"ZeroWidth", kSignature + header(0, 1) + imageData(kRow) + kEnd, "out of range"},
        BadFile{"Enormous", kSignature + header(100000, 100000) + imageData(kRow) + kEnd, "out of range"},
        BadFile{"HeaderTooShort", kSignature + chunk("IHDR", std::string(12, '\1')) + kEnd, "wrong length"},
        BadFile{"DataBeforeHeader", kSignature + imageData(kRow) + header(2, 1) + kEnd, "header"},
        BadFile{"SecondHeader", kSignature + header(2, 1) + header(2, 1) + imageData(kRow) + kEnd, "second header"},
        BadFile{"UnknownCriticalChunk", kSignature + header(2, 1) + chunk("ZZZZ", "") + imageData(kRow) + kEnd,
                "unsupported chunk ZZZZ"},
        BadFile{"NoImageData", kSignature + header(2, 1) + kEnd, "no image data"},
        BadFile{"NoEnd", kSignature + header(2, 1) + imageData(kRow), "truncated"},
        BadFile{"ChunkLongerThanFile", kSignature + header(2, 1) + be32(1000) + "IDAT", "truncated"},
        BadFile{"BadCrc", kSignature + header(2, 1) + imageData(kRow).replace(10, 1, "\x55") + kEnd, "CRC"},
        BadFile{"UnknownRowFilter", kSignature + header(2, 1) + imageData("\x05" + kRow.substr(1)) + kEnd,
                "unknown filter"},
        BadFile{"TooLittleData", kSignature + header(2, 2) + imageData(kRow) + kEnd, "shorter"},
        BadFile{"TooMuchData", kSignature + header(1, 1) + imageData(kRow) + kEnd, "longer"},
        BadFile{"NotDeflate", kSignature + header(2, 1) + chunk("IDAT", "garbage!") + kEnd, "damaged"}),
    [](const testing::TestParamInfo<BadFile>& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PngFiles, EveryTruncationOfAGoodFileIsRejected) {
    ASSERT_TRUE(writePng(path("good.png"), pattern(5, 4), nullptr));
    const std::string good = fileBytes(path("good.png"));
    // Runs from an empty file to one byte short, so a file that lacks just the last byte of the
    // end chunk's CRC must fail too.
    for (size_t length = 0; length < good.size(); ++length) {
        putFile(path("cut.png"), good.substr(0, length));
        std::string error;
        EXPECT_FALSE(readPng(path("cut.png"), &error)) << "cut at " << length;
        EXPECT_FALSE(error.empty()) << "cut at " << length;
    }
}

TEST_F(PngFiles, ReadOfAMissingFileFails) {
    std::string error;
    EXPECT_FALSE(readPng(path("missing.png"), &error));
    EXPECT_NE(error.find(path("missing.png")), std::string::npos) << error;
}

}  // namespace
