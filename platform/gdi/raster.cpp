#include "raster.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>

namespace gdi {
namespace {

geom::Rect bounded(const Framebuffer& fb, const geom::Rect& r) {
    return geom::intersect(r, geom::Rect{0, 0, fb.width, fb.height});
}

template <typename F>
void forEachClipped(const Framebuffer& fb, const geom::Region& clip, const geom::Rect& r, F f) {
    for (const geom::Rect& c : clip.rects()) {
        geom::Rect part = bounded(fb, geom::intersect(c, r));
        if (!part.empty()) f(part);
    }
}

// Sets n pixels to colour: sixteen at a time in a fixed-length inner loop,
// which the compiler turns into a few wide stores, then the rest.
void fillPixels(Pixel* out, size_t n, Pixel colour) {
    size_t i = 0;
    for (; i + 16 <= n; i += 16)
        for (size_t k = 0; k < 16; ++k) out[i + k] = colour;
    for (; i < n; ++i) out[i] = colour;
}

bool visible(const Framebuffer& fb, const geom::Region& clip, int x, int y) {
    return x >= 0 && y >= 0 && x < fb.width && y < fb.height && clip.contains(x, y);
}

// Each byte with its bits in reverse order, so that a glyph row's leftmost
// column lands in bit 0 and its ink is found lowest bit first.
constexpr std::array<uint8_t, 256> kReversed = [] {
    std::array<uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        for (int k = 0; k < 8; ++k)
            if (b & (1 << k)) t[size_t(b)] |= uint8_t(0x80 >> k);
    return t;
}();

// Sets out[i] for every bit i set in ink.
void setInk(Pixel* out, uint64_t ink, Pixel fg) {
    for (; ink; ink &= ink - 1) out[std::countr_zero(ink)] = fg;
}

// The ink of rows glyph rows of Bytes bytes each, from glyph column from on
// for count columns (from + count <= 8 * Bytes), set at out and the rows
// below it. A row's bits run from the high bit of its first byte; the row
// length is a constant so that a row is read as one word.
template <int Bytes>
void inkGlyph(Pixel* out, size_t stride, const uint8_t* bits, int rows, int from, int count, Pixel fg) {
    static_assert(Bytes < 8);
    const uint64_t keep = (uint64_t(1) << count) - 1;
    for (int r = 0; r < rows; ++r, bits += Bytes) {
        uint64_t ink = 0;
        for (int b = 0; b < Bytes; ++b) ink |= uint64_t(kReversed[bits[b]]) << (8 * b);
        setInk(out + size_t(r) * stride, (ink >> from) & keep, fg);
    }
}

// The same for glyphs of any width, a bit at a time.
void inkWideGlyph(Pixel* out, size_t stride, const uint8_t* bits, uint32_t rowBytes, int rows, int from, int count,
                  Pixel fg) {
    for (int r = 0; r < rows; ++r, bits += rowBytes)
        for (int i = 0; i < count; ++i) {
            const int gx = from + i;
            if (bits[gx / 8] & (0x80u >> (gx % 8))) out[size_t(r) * stride + size_t(i)] = fg;
        }
}

}  // namespace

void fillRect(Framebuffer& fb, const geom::Region& clip, const geom::Rect& r, Pixel p) {
    // Sizes and colour are copied to locals: stores through a Pixel* could
    // alias them and would otherwise reload them for every row.
    forEachClipped(fb, clip, r, [&](const geom::Rect& part) {
        const size_t width = size_t(part.width()), stride = fb.stride();
        const Pixel colour = p;
        Pixel* at = fb.row(part.top) + part.left;
        fb.written(part);
        for (int n = part.height(); n > 0; --n, at += stride) fillPixels(at, width, colour);
    });
}

void invertRect(Framebuffer& fb, const geom::Region& clip, const geom::Rect& r) {
    forEachClipped(fb, clip, r, [&](const geom::Rect& part) {
        const int width = part.width();
        fb.written(part);
        for (int y = part.top; y < part.bottom; ++y) {
            Pixel* row = &fb.at(part.left, y);
            for (int x = 0; x < width; ++x) row[x] ^= 0x00FFFFFF;
        }
    });
}

void setPixel(Framebuffer& fb, const geom::Region& clip, int x, int y, Pixel p) {
    if (!visible(fb, clip, x, y)) return;
    fb.at(x, y) = p;
    fb.written({x, y, x + 1, y + 1});
}

void drawLine(Framebuffer& fb, const geom::Region& clip, int x0, int y0, int x1, int y1, Pixel p) {
    if (y0 == y1) {
        int from = x0 < x1 ? x0 : x1 + 1, to = x0 < x1 ? x1 : x0 + 1;
        fillRect(fb, clip, {from, y0, to, y0 + 1}, p);
        return;
    }
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        setPixel(fb, clip, x0, y0, p);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void frameRect(Framebuffer& fb, const geom::Region& clip, const geom::Rect& r, Pixel p) {
    if (r.empty()) return;
    fillRect(fb, clip, {r.left, r.top, r.right, r.top + 1}, p);
    fillRect(fb, clip, {r.left, r.bottom - 1, r.right, r.bottom}, p);
    fillRect(fb, clip, {r.left, r.top, r.left + 1, r.bottom}, p);
    fillRect(fb, clip, {r.right - 1, r.top, r.right, r.bottom}, p);
}

void dottedFrame(Framebuffer& fb, const geom::Region& clip, const geom::Rect& r) {
    if (r.empty()) return;
    // The four sides, each as far as it is visible, rather than every dot.
    auto side = [&](const geom::Rect& line) {
        forEachClipped(fb, clip, line, [&](const geom::Rect& part) { fb.written(part); });
    };
    side({r.left, r.top, r.right, r.top + 1});
    side({r.left, r.bottom - 1, r.right, r.bottom});
    side({r.left, r.top, r.left + 1, r.bottom});
    side({r.right - 1, r.top, r.right, r.bottom});
    auto dot = [&](int x, int y) {
        if ((x + y) % 2 == 0 && visible(fb, clip, x, y)) fb.at(x, y) ^= 0x00FFFFFF;
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        if (r.bottom - 1 != r.top) dot(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 != r.left) dot(r.right - 1, y);
    }
}

void drawText(Framebuffer& fb, const geom::Region& clip, int x, int y, const FontFace& font, std::string_view text,
              Pixel fg, const Pixel* bg) {
    const int width = textWidth(font, text);
    if (bg) fillRect(fb, clip, {x, y, x + width, y + font.height}, *bg);
    const geom::Rect line = bounded(fb, {x, y, x + width, y + font.height});
    if (line.empty()) return;
    // For each clip rectangle across the line, the glyphs it spans are drawn
    // row by row from their bits, rather than testing every pixel against
    // the whole clip. All ink has one colour, so the order does not matter.
    const size_t stride = fb.stride();
    for (const geom::Rect& c : clip.rects()) {
        const geom::Rect span = geom::intersect(c, line);
        if (span.empty()) continue;
        fb.written(span);
        const int rows = span.height();
        int left = x;
        for (unsigned char ch : text) {
            const int w = charWidth(font, ch);
            if (left >= span.right) break;
            const int from = std::max(span.left, left), to = std::min(span.right, left + w);
            if (from < to) {
                const uint32_t rowBytes = uint32_t(w + 7) / 8;
                const uint8_t* bits = font.bits + font.offsets[ch] + uint32_t(span.top - y) * rowBytes;
                Pixel* out = &fb.at(from, span.top);
                switch (rowBytes) {
                    case 1:
                        inkGlyph<1>(out, stride, bits, rows, from - left, to - from, fg);
                        break;
                    case 2:
                        inkGlyph<2>(out, stride, bits, rows, from - left, to - from, fg);
                        break;
                    default:
                        inkWideGlyph(out, stride, bits, rowBytes, rows, from - left, to - from, fg);
                        break;
                }
            }
            left += w;
        }
    }
}

void copyPixels(Framebuffer& dst, const geom::Region& clip, int dx, int dy, const Framebuffer& src, int sx, int sy,
                int w, int h) {
    // Trim the source rectangle to the source framebuffer, moving the
    // destination with it.
    if (sx < 0) {
        dx -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        dy -= sy;
        h += sy;
        sy = 0;
    }
    w = std::min(w, src.width - sx);
    h = std::min(h, src.height - sy);
    if (w <= 0 || h <= 0) return;
    // Within one framebuffer the pixels go one at a time, left to right and
    // top to bottom, so that overlapping moves keep their order; between two
    // the rows are copied whole.
    const bool same = &dst == &src;
    forEachClipped(dst, clip, {dx, dy, dx + w, dy + h}, [&](const geom::Rect& part) {
        dst.written(part);
        for (int y = part.top; y < part.bottom; ++y) {
            if (!same) {
                const Pixel* from = src.row(sy + y - dy) + (sx + part.left - dx);
                std::copy_n(from, part.width(), &dst.at(part.left, y));
                continue;
            }
            for (int x = part.left; x < part.right; ++x) dst.at(x, y) = src.at(sx + x - dx, sy + y - dy);
        }
    });
}

}  // namespace gdi
