#include "platform/gdi/raster.h"

#include <algorithm>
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

bool visible(const Framebuffer& fb, const geom::Region& clip, int x, int y) {
    return x >= 0 && y >= 0 && x < fb.width && y < fb.height && clip.contains(x, y);
}

// Sets the ink pixels of one glyph row, whose cell starts at column left of
// a framebuffer row, from glyph column `from` up to `to`; the glyph row's
// bits run from the high bit of its first byte.
void inkRow(Pixel* row, int left, const uint8_t* bits, uint32_t rowBytes, int from, int to, Pixel fg) {
    if (rowBytes > 8) {
        for (int gx = from; gx < to; ++gx)
            if (bits[gx / 8] & (0x80u >> (gx % 8))) row[left + gx] = fg;
        return;
    }
    uint64_t ink = 0;
    for (uint32_t b = 0; b < rowBytes; ++b) ink |= uint64_t(bits[b]) << (56 - 8 * b);
    // Keep columns [from, to): bit 63 is column 0.
    ink &= ~uint64_t(0) >> from;
    if (to < 64) ink &= ~(~uint64_t(0) >> to);
    while (ink) {
        const int gx = std::countl_zero(ink);
        row[left + gx] = fg;
        ink &= ~(uint64_t(1) << (63 - gx));
    }
}

}  // namespace

void fillRect(Framebuffer& fb, const geom::Region& clip, const geom::Rect& r, Pixel p) {
    forEachClipped(fb, clip, r, [&](const geom::Rect& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            Pixel* row = &fb.at(part.left, y);
            for (int x = 0; x < part.width(); ++x) row[x] = p;
        }
    });
}

void invertRect(Framebuffer& fb, const geom::Region& clip, const geom::Rect& r) {
    forEachClipped(fb, clip, r, [&](const geom::Rect& part) {
        for (int y = part.top; y < part.bottom; ++y)
            for (int x = part.left; x < part.right; ++x) fb.at(x, y) ^= 0x00FFFFFF;
    });
}

void setPixel(Framebuffer& fb, const geom::Region& clip, int x, int y, Pixel p) {
    if (visible(fb, clip, x, y)) fb.at(x, y) = p;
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

void drawText(Framebuffer& fb, const geom::Region& clip, int x, int y, const FontFace& font,
              std::string_view text, Pixel fg, const Pixel* bg) {
    const int width = textWidth(font, text);
    if (bg) fillRect(fb, clip, {x, y, x + width, y + font.height}, *bg);
    const geom::Rect line = bounded(fb, {x, y, x + width, y + font.height});
    if (line.empty()) return;
    // For each clip rectangle across the line, the glyphs it spans are drawn
    // row by row from their bits, rather than testing every pixel against
    // the whole clip. All ink has one colour, so the order does not matter.
    for (const geom::Rect& c : clip.rects()) {
        const geom::Rect span = geom::intersect(c, line);
        if (span.empty()) continue;
        int left = x;
        for (unsigned char ch : text) {
            const int w = charWidth(font, ch);
            if (left >= span.right) break;
            const int from = std::max(span.left, left), to = std::min(span.right, left + w);
            if (from < to) {
                const uint32_t rowBytes = uint32_t(w + 7) / 8;
                const uint8_t* glyph = font.bits + font.offsets[ch];
                for (int py = span.top; py < span.bottom; ++py)
                    inkRow(&fb.at(0, py), left, glyph + uint32_t(py - y) * rowBytes, rowBytes, from - left,
                           to - left, fg);
            }
            left += w;
        }
    }
}

void copyPixels(Framebuffer& dst, const geom::Region& clip, int dx, int dy, const Framebuffer& src,
                int sx, int sy, int w, int h) {
    // Trim the source rectangle to the source framebuffer, moving the
    // destination with it.
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    w = std::min(w, src.width - sx);
    h = std::min(h, src.height - sy);
    if (w <= 0 || h <= 0) return;
    // Within one framebuffer the pixels go one at a time, left to right and
    // top to bottom, so that overlapping moves keep their order; between two
    // the rows are copied whole.
    const bool same = &dst == &src;
    forEachClipped(dst, clip, {dx, dy, dx + w, dy + h}, [&](const geom::Rect& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            if (!same) {
                const Pixel* from = src.pixels.data() + size_t(sy + y - dy) * size_t(src.width) + size_t(sx + part.left - dx);
                std::copy_n(from, part.width(), &dst.at(part.left, y));
                continue;
            }
            for (int x = part.left; x < part.right; ++x) dst.at(x, y) = src.at(sx + x - dx, sy + y - dy);
        }
    });
}

}  // namespace gdi
