// The rasterizer's fast paths against plain per-pixel references: text
// drawn glyph row by glyph row, rows copied whole, and pictures decoded a
// byte at a time must give exactly the pixels of the simple definitions.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/dib.h"
#include "platform/gdi/font.h"
#include "platform/gdi/raster.h"

namespace {

constexpr gdi::Pixel kInk = 0x00112233, kPaper = 0x00C0C0C0, kBack = 0x00008080;

// A clip with holes and several bands, the shape a dialog's clip takes
// once its children and the windows above it are cut out.
geom::Region holedClip(int width, int height) {
    geom::Region r(geom::Rect{0, 0, width, height});
    r.subtract(geom::Rect{5, 2, 9, 30});
    r.subtract(geom::Rect{20, 6, 60, 9});
    r.subtract(geom::Rect{70, 0, 71, 40});
    return r;
}

size_t differing(const gdi::Framebuffer& a, const gdi::Framebuffer& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
    return n;
}

void referenceText(gdi::Framebuffer& fb, const geom::Region& clip, int x, int y, const gdi::FontFace& font,
                   const std::string& text) {
    for (unsigned char ch : text) {
        for (int gy = 0; gy < font.height; ++gy)
            for (int gx = 0; gx < gdi::charWidth(font, ch); ++gx)
                if (gdi::glyphPixel(font, ch, gx, gy)) gdi::setPixel(fb, clip, x + gx, y + gy, kInk);
        x += gdi::charWidth(font, ch);
    }
}

struct TextCase {
    const char* name;
    int x, y;
    bool system;  // the System font, else MS Sans Serif 8
    bool background;
};

class TextPath : public testing::TestWithParam<TextCase> {};

TEST_P(TextPath, MatchesThePixelByPixelDefinition) {
    const TextCase& c = GetParam();
    const gdi::FontFace& font = c.system ? gdi::systemFont() : gdi::sansSerif8Font();
    const std::string text = "Wg&Mi|_ 0.47 uF \xB5\xE9";
    gdi::Framebuffer fast(96, 40), slow(96, 40);
    std::fill(fast.pixels.begin(), fast.pixels.end(), kBack);
    slow.pixels = fast.pixels;
    const geom::Region clip = holedClip(96, 40);
    gdi::drawText(fast, clip, c.x, c.y, font, text, kInk, c.background ? &kPaper : nullptr);
    if (c.background)
        gdi::fillRect(slow, clip, {c.x, c.y, c.x + gdi::textWidth(font, text), c.y + font.height}, kPaper);
    referenceText(slow, clip, c.x, c.y, font, text);
    EXPECT_EQ(differing(fast, slow), 0u);
}

INSTANTIATE_TEST_SUITE_P(Placements, TextPath,
                         testing::Values(TextCase{"inside", 3, 4, true, false},
                                         TextCase{"offLeftAndTop", -13, -5, true, true},
                                         TextCase{"offRightAndBottom", 40, 31, false, false},
                                         TextCase{"sansOverHoles", 1, 1, false, true},
                                         TextCase{"wholeLineOutside", 2, 45, true, true}),
                         [](const testing::TestParamInfo<TextCase>& i) { return std::string(i.param.name); });

// A face of four glyphs, one for each way a glyph row is read: one byte,
// two bytes, and the wider rows read a bit at a time. Its bits are a
// pattern that differs in every row and column.
struct WideFace {
    std::array<uint8_t, 256> widths{};
    std::array<uint32_t, 256> offsets{};
    std::vector<uint8_t> bits;
    gdi::FontFace face{};

    WideFace() {
        const int height = 6;
        const std::pair<char, int> glyphs[] = {{'a', 3}, {'b', 13}, {'c', 21}, {'d', 70}};
        for (auto [ch, w] : glyphs) {
            widths[uint8_t(ch)] = uint8_t(w);
            offsets[uint8_t(ch)] = uint32_t(bits.size());
            const size_t bytes = size_t(height) * size_t((w + 7) / 8);
            for (size_t i = 0; i < bytes; ++i) bits.push_back(uint8_t((i * 0x9E + size_t(w) * 0x35) ^ 0x5A));
        }
        face.height = height;
        face.widths = widths.data();
        face.offsets = offsets.data();
        face.bits = bits.data();
        face.bitsSize = uint32_t(bits.size());
    }
};

TEST(TextPath, GlyphsOfEveryRowLengthMatchThePixelDefinition) {
    const WideFace wide;
    const std::string text = "dcbacbda";
    for (int x : {-75, -2, 0, 9}) {
        gdi::Framebuffer fast(96, 40), slow(96, 40);
        std::fill(fast.pixels.begin(), fast.pixels.end(), kBack);
        slow.pixels = fast.pixels;
        const geom::Region clip = holedClip(96, 40);
        gdi::drawText(fast, clip, x, 3, wide.face, text, kInk, nullptr);
        referenceText(slow, clip, x, 3, wide.face, text);
        EXPECT_EQ(differing(fast, slow), 0u) << "text at x " << x;
    }
}

TEST(FillPath, EveryRowLengthAndOffsetMatchesPixelFills) {
    // Row lengths around the sixteen-pixel turns of the fill, at left edges
    // that start each one at another place, under a clip with holes.
    const geom::Region clip = holedClip(96, 40);
    for (int left = -3; left < 5; ++left)
        for (int width = 0; width <= 50; ++width) {
            gdi::Framebuffer fast(96, 40);
            std::fill(fast.pixels.begin(), fast.pixels.end(), kBack);
            gdi::Framebuffer slow = fast;
            const geom::Rect r{left, 1, left + width, 33};
            gdi::fillRect(fast, clip, r, kInk);
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) gdi::setPixel(slow, clip, x, y, kInk);
            ASSERT_EQ(differing(fast, slow), 0u) << "left " << left << ", width " << width;
        }
}

TEST(CopyPath, RowsBetweenFramebuffersMatchPixelCopies) {
    gdi::Framebuffer src(50, 30), fast(80, 40);
    for (size_t i = 0; i < src.pixels.size(); ++i) src.pixels[i] = gdi::Pixel(i * 2654435761u) & 0xFFFFFF;
    std::fill(fast.pixels.begin(), fast.pixels.end(), kBack);
    gdi::Framebuffer slow = fast;
    const geom::Region clip = holedClip(80, 40);
    // The source starts 4 and 3 pixels outside src, so all of src lands at
    // (49, 15) and runs off the right and bottom of dst.
    gdi::copyPixels(fast, clip, 45, 12, src, -4, -3, 60, 40);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 50; ++x) gdi::setPixel(slow, clip, 49 + x, 15 + y, src.at(x, y));
    EXPECT_EQ(differing(fast, slow), 0u);
}

TEST(CopyPath, AMoveWithinOneFramebufferKeepsItsPixelOrder) {
    // Copying a row onto itself shifted right smears the first pixels along,
    // as a left-to-right pixel copy does.
    gdi::Framebuffer fb(8, 1);
    for (int x = 0; x < 8; ++x) fb.at(x, 0) = gdi::Pixel(x + 1);
    gdi::copyPixels(fb, gdi::wholeOf(fb), 2, 0, fb, 0, 0, 6, 1);
    const std::vector<gdi::Pixel> want{1, 2, 1, 2, 1, 2, 1, 2};
    EXPECT_EQ(fb.pixels, want);
}

// A packed DIB of random rows, with a colour table of distinct colours.
std::vector<uint8_t> randomDib(int bits, int width, int height, std::mt19937& rng) {
    const size_t colours = bits <= 8 ? size_t(1) << bits : 256;
    const size_t stride = ((size_t(width) * size_t(bits) + 31) / 32) * 4;
    std::vector<uint8_t> dib(40 + 4 * colours + stride * size_t(height));
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) dib[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, uint32_t(width));
    put32(8, uint32_t(height));
    dib[12] = 1;
    dib[14] = uint8_t(bits);
    for (size_t i = 40; i < dib.size(); ++i) dib[i] = uint8_t(rng());
    return dib;
}

gdi::Pixel referencePixel(const std::vector<uint8_t>& dib, int bits, int width, int height, int x, int y) {
    const size_t colours = bits <= 8 ? size_t(1) << bits : 256;
    const size_t stride = ((size_t(width) * size_t(bits) + 31) / 32) * 4;
    const uint8_t* row = dib.data() + 40 + 4 * colours + stride * size_t(height - 1 - y);
    const size_t bit = size_t(x) * size_t(bits);
    if (bits > 8) return gdi::rgbPixel(row[bit / 8 + 2], row[bit / 8 + 1], row[bit / 8]);
    const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
    const uint8_t* q = dib.data() + 40 + 4 * index;
    return gdi::rgbPixel(q[2], q[1], q[0]);
}

TEST(DecodePath, EveryDepthAndRowLengthMatchesThePixelDefinition) {
    std::mt19937 rng(7);
    for (int bits : {1, 4, 8, 24})
        for (int width = 1; width <= 41; ++width) {
            const int height = 3;
            const std::vector<uint8_t> dib = randomDib(bits, width, height, rng);
            std::optional<gdi::Framebuffer> fb = gdi::decodeDib(dib);
            ASSERT_TRUE(fb) << bits << " bits, width " << width;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(fb->at(x, y), referencePixel(dib, bits, width, height, x, y))
                        << bits << " bits, width " << width << ", pixel " << x << "," << y;
        }
}

}  // namespace
