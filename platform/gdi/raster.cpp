#include "platform/gdi/raster.h"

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
    if (bg) fillRect(fb, clip, {x, y, x + textWidth(font, text), y + font.height}, *bg);
    geom::Rect line = bounded(fb, {x, y, x + textWidth(font, text), y + font.height});
    if (line.empty()) return;
    for (unsigned char ch : text) {
        int w = charWidth(font, ch);
        if (x + w > 0 && x < fb.width) {
            for (int gy = 0; gy < font.height; ++gy)
                for (int gx = 0; gx < w; ++gx)
                    if (glyphPixel(font, ch, gx, gy)) setPixel(fb, clip, x + gx, y + gy, fg);
        }
        x += w;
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
    forEachClipped(dst, clip, {dx, dy, dx + w, dy + h}, [&](const geom::Rect& part) {
        for (int y = part.top; y < part.bottom; ++y)
            for (int x = part.left; x < part.right; ++x) dst.at(x, y) = src.at(sx + x - dx, sy + y - dy);
    });
}

}  // namespace gdi
