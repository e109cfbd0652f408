#include "platform/gdi/dib.h"

namespace gdi {
namespace {

uint32_t le32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t le16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

std::optional<DibInfo> layout(std::span<const uint8_t> dib, int rowsStored) {
    if (dib.size() < 40 || le32(dib, 0) < 40) return std::nullopt;
    DibInfo d;
    int32_t width = int32_t(le32(dib, 4));
    int32_t height = int32_t(le32(dib, 8));
    d.bitCount = le16(dib, 14);
    uint32_t compression = le32(dib, 16);
    if (compression != 0 || width <= 0 || height == 0 || width > 32768 || height > 32768 || height < -32768)
        return std::nullopt;
    if (d.bitCount != 1 && d.bitCount != 4 && d.bitCount != 8 && d.bitCount != 24 && d.bitCount != 32)
        return std::nullopt;
    d.width = width;
    d.bottomUp = height > 0;
    d.height = height > 0 ? height : -height;
    if (rowsStored > 0) d.height = rowsStored;
    d.colorsOffset = le32(dib, 0);
    d.colorCount = d.bitCount <= 8 ? 1 << d.bitCount : 256;
    // Deeper pictures carry no table that the picture needs; the space is
    // still reserved as the program's readers expect.
    d.bitsOffset = d.colorsOffset + 4 * size_t(d.colorCount);
    d.stride = ((size_t(d.width) * size_t(d.bitCount) + 31) / 32) * 4;
    if (d.bitsOffset > dib.size() || d.stride * size_t(d.height) > dib.size() - d.bitsOffset) return std::nullopt;
    return d;
}

Pixel pixelAt(std::span<const uint8_t> dib, const DibInfo& d, int x, int storedRow) {
    const uint8_t* row = dib.data() + d.bitsOffset + d.stride * size_t(storedRow);
    auto color = [&](unsigned index) {
        const uint8_t* q = dib.data() + d.colorsOffset + 4 * size_t(index);
        return rgbPixel(q[2], q[1], q[0]);
    };
    switch (d.bitCount) {
        case 1: return color((row[x / 8] >> (7 - x % 8)) & 1);
        case 4: return color((row[x / 2] >> (x % 2 ? 0 : 4)) & 15);
        case 8: return color(row[x]);
        case 24: return rgbPixel(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        default: return rgbPixel(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    }
}

}  // namespace

std::optional<DibInfo> readDibInfo(std::span<const uint8_t> dib) { return layout(dib, 0); }

std::optional<Framebuffer> decodeDib(std::span<const uint8_t> dib) {
    std::optional<DibInfo> d = layout(dib, 0);
    if (!d) return std::nullopt;
    Framebuffer fb(d->width, d->height);
    for (int y = 0; y < d->height; ++y) {
        int stored = d->bottomUp ? d->height - 1 - y : y;
        for (int x = 0; x < d->width; ++x) fb.at(x, y) = pixelAt(dib, *d, x, stored);
    }
    return fb;
}

std::optional<IconImage> decodeIconImage(std::span<const uint8_t> image) {
    if (image.size() < 40) return std::nullopt;
    int32_t doubled = int32_t(le32(image, 8));
    if (doubled <= 0 || doubled % 2) return std::nullopt;
    int h = doubled / 2;
    std::optional<DibInfo> d = layout(image, h);
    if (!d || !d->bottomUp) return std::nullopt;
    size_t maskStride = ((size_t(d->width) + 31) / 32) * 4;
    size_t maskOffset = d->bitsOffset + d->stride * size_t(h);
    if (maskOffset > image.size() || maskStride * size_t(h) > image.size() - maskOffset) return std::nullopt;
    IconImage icon{Framebuffer(d->width, h), std::vector<bool>(size_t(d->width) * size_t(h))};
    for (int y = 0; y < h; ++y) {
        int stored = h - 1 - y;
        const uint8_t* mask = image.data() + maskOffset + maskStride * size_t(stored);
        for (int x = 0; x < d->width; ++x) {
            icon.pixels.at(x, y) = pixelAt(image, *d, x, stored);
            icon.transparent[size_t(y) * size_t(d->width) + size_t(x)] = (mask[x / 8] >> (7 - x % 8)) & 1;
        }
    }
    return icon;
}

}  // namespace gdi
