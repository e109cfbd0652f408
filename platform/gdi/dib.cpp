#include "platform/gdi/dib.h"

#include <cstring>

namespace gdi {
namespace {

uint32_t le32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t le16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

constexpr size_t headerBytes = 40;

// The packed layout with rowsStored rows when that is positive (an icon's
// header counts its mask's rows too), checked against the bytes.
std::optional<DibInfo> packedLayout(std::span<const uint8_t> dib, int rowsStored) {
    std::optional<DibInfo> d = readDibHeader(dib);
    if (!d) return std::nullopt;
    if (rowsStored > 0) d->height = rowsStored;
    if (d->bitsOffset > dib.size() || rowBytes(*d) > dib.size() - d->bitsOffset) return std::nullopt;
    return d;
}

// The colour of pixel x of a row; colors holds the table for 8 bits or fewer.
Pixel pixelAt(const DibInfo& d, const uint8_t* colors, const uint8_t* row, int x) {
    auto color = [&](unsigned index) {
        const uint8_t* q = colors + 4 * size_t(index);
        return rgbPixel(q[2], q[1], q[0]);
    };
    switch (d.bitCount) {
        case 1:
            return color((row[x / 8] >> (7 - x % 8)) & 1);
        case 4:
            return color((row[x / 2] >> (x % 2 ? 0 : 4)) & 15);
        case 8:
            return color(row[x]);
        case 24:
            return rgbPixel(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        default:
            return rgbPixel(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    }
}

// The row decoders below are kept out of line: inlined into decodeDib, the
// compiler turns their table look-ups into vector code that gathers the
// entries one by one and spends more instructions than the plain loops.

// One row of a 1-bit picture, four pixels a nibble from quads.
[[gnu::noinline]] void decodeRow1(Pixel* out, const uint8_t* row, int width, const Pixel (*quads)[4],
                                  const Pixel* table) {
    const int whole = width / 8;
    for (int i = 0; i < whole; ++i, out += 8) {
        const unsigned byte = row[i];
        std::memcpy(out, quads[byte >> 4], sizeof quads[0]);
        std::memcpy(out + 4, quads[byte & 15], sizeof quads[0]);
    }
    for (int k = 0; k < width % 8; ++k) out[k] = table[(row[whole] >> (7 - k)) & 1];
}

// One row of a 4-bit picture, two pixels a byte from pairs, eight bytes a
// turn in a fixed-length inner loop: fewer loop steps per pixel.
[[gnu::noinline]] void decodeRow4(Pixel* out, const uint8_t* row, int width, const Pixel (*pairs)[2],
                                  const Pixel* table) {
    const int whole = width / 2;
    int i = 0;
    for (; i + 8 <= whole; i += 8, out += 16)
        for (int k = 0; k < 8; ++k) std::memcpy(out + 2 * k, pairs[row[i + k]], sizeof pairs[0]);
    for (; i < whole; ++i, out += 2) std::memcpy(out, pairs[row[i]], sizeof pairs[0]);
    if (width % 2) out[0] = table[row[whole] >> 4];
}

const uint8_t* storedRow(const DibInfo& d, std::span<const uint8_t> rows, int storedIndex) {
    return rows.data() + d.stride * size_t(storedIndex);
}

}  // namespace

std::optional<DibInfo> readDibHeader(std::span<const uint8_t> header) {
    if (header.size() < headerBytes || le32(header, 0) < headerBytes) return std::nullopt;
    DibInfo d;
    int32_t width = int32_t(le32(header, 4));
    int32_t height = int32_t(le32(header, 8));
    d.bitCount = le16(header, 14);
    uint32_t compression = le32(header, 16);
    if (compression != 0 || width <= 0 || height == 0 || width > 32768 || height > 32768 || height < -32768)
        return std::nullopt;
    if (d.bitCount != 1 && d.bitCount != 4 && d.bitCount != 8 && d.bitCount != 24 && d.bitCount != 32)
        return std::nullopt;
    d.width = width;
    d.bottomUp = height > 0;
    d.height = height > 0 ? height : -height;
    d.colorsOffset = le32(header, 0);
    d.colorCount = d.bitCount <= 8 ? 1 << d.bitCount : 256;
    // Deeper pictures carry no table that the picture needs; the space is
    // still reserved as the program's readers expect.
    d.bitsOffset = d.colorsOffset + 4 * size_t(d.colorCount);
    d.stride = ((size_t(d.width) * size_t(d.bitCount) + 31) / 32) * 4;
    return d;
}

std::optional<DibInfo> readDibInfo(std::span<const uint8_t> dib) { return packedLayout(dib, 0); }

size_t colorTableBytes(const DibInfo& d) { return d.bitCount <= 8 ? 4 * size_t(d.colorCount) : 0; }

size_t rowBytes(const DibInfo& d) { return d.stride * size_t(d.height); }

std::optional<Framebuffer> decodeDib(std::span<const uint8_t> dib) {
    std::optional<DibInfo> d = readDibInfo(dib);
    if (!d) return std::nullopt;
    return decodeDib(*d, dib.subspan(d->colorsOffset), dib.subspan(d->bitsOffset));
}

std::optional<Framebuffer> decodeDib(const DibInfo& d, std::span<const uint8_t> colors, std::span<const uint8_t> rows) {
    if (colors.size() < colorTableBytes(d) || rows.size() < rowBytes(d)) return std::nullopt;
    // The colour table is turned into pixels once, and each row decoded by a
    // loop for its depth: pictures are decoded on every paint.
    Pixel table[256] = {};
    if (d.bitCount <= 8)
        for (int i = 0; i < d.colorCount; ++i) {
            const uint8_t* q = colors.data() + 4 * size_t(i);
            table[i] = rgbPixel(q[2], q[1], q[0]);
        }
    // Whole bytes of 1- and 4-bit rows are looked up at once: a nibble of a
    // 1-bit row gives four pixels, a byte of a 4-bit row two.
    union {
        Pixel quads[16][4];
        Pixel pairs[256][2];
    } expanded;
    if (d.bitCount == 1)
        for (int n = 0; n < 16; ++n)
            for (int k = 0; k < 4; ++k) expanded.quads[n][k] = table[(n >> (3 - k)) & 1];
    if (d.bitCount == 4)
        for (int b = 0; b < 256; ++b) {
            expanded.pairs[b][0] = table[b >> 4];
            expanded.pairs[b][1] = table[b & 15];
        }
    const int width = d.width;
    Framebuffer fb(width, d.height);
    for (int y = 0; y < d.height; ++y) {
        const uint8_t* row = storedRow(d, rows, d.bottomUp ? d.height - 1 - y : y);
        Pixel* out = &fb.at(0, y);
        switch (d.bitCount) {
            case 1:
                decodeRow1(out, row, width, expanded.quads, table);
                break;
            case 4:
                decodeRow4(out, row, width, expanded.pairs, table);
                break;
            case 8:
                for (int x = 0; x < width; ++x) out[x] = table[row[x]];
                break;
            default:
                for (int x = 0; x < width; ++x) out[x] = pixelAt(d, colors.data(), row, x);
                break;
        }
    }
    return fb;
}

std::optional<IconImage> decodeIconImage(std::span<const uint8_t> image) {
    if (image.size() < headerBytes) return std::nullopt;
    int32_t doubled = int32_t(le32(image, 8));
    if (doubled <= 0 || doubled % 2) return std::nullopt;
    int h = doubled / 2;
    std::optional<DibInfo> d = packedLayout(image, h);
    if (!d || !d->bottomUp) return std::nullopt;
    size_t maskStride = ((size_t(d->width) + 31) / 32) * 4;
    size_t maskOffset = d->bitsOffset + d->stride * size_t(h);
    if (maskOffset > image.size() || maskStride * size_t(h) > image.size() - maskOffset) return std::nullopt;
    std::span<const uint8_t> rows = image.subspan(d->bitsOffset);
    IconImage icon{Framebuffer(d->width, h), std::vector<bool>(size_t(d->width) * size_t(h))};
    for (int y = 0; y < h; ++y) {
        int stored = h - 1 - y;
        const uint8_t* mask = image.data() + maskOffset + maskStride * size_t(stored);
        for (int x = 0; x < d->width; ++x) {
            icon.pixels.at(x, y) = pixelAt(*d, image.data() + d->colorsOffset, storedRow(*d, rows, stored), x);
            icon.transparent[size_t(y) * size_t(d->width) + size_t(x)] = (mask[x / 8] >> (7 - x % 8)) & 1;
        }
    }
    return icon;
}

}  // namespace gdi
