// The virtual screen's pixels: 32-bit 0x00RRGGBB, rows top to bottom.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/geometry.h"

namespace gdi {

using Pixel = uint32_t;

constexpr Pixel rgbPixel(int r, int g, int b) {
    return (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}

// The parts of a framebuffer written since they were last taken: a few
// rectangles that together cover every pixel written, perhaps with some
// that were not. Rectangles that lie close together are merged, so that
// the list stays short however many small writes made it.
class Damage {
public:
    // At most this many rectangles are kept; a further one is merged with
    // the one it grows least.
    static constexpr size_t capacity = 32;

    // Makes room for every rectangle at once, so that noting a write never
    // allocates.
    void reserve() { rects_.reserve(capacity); }
    void add(const geom::Rect& r);
    std::span<const geom::Rect> rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    void clear() { rects_.clear(); }

private:
    std::vector<geom::Rect> rects_;
};

struct Framebuffer {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
    // Kept only for a framebuffer that is shown (the screen): the drawing
    // primitives note there every pixel they write.
    bool tracksDamage = false;
    Damage damage;

    Framebuffer() = default;
    Framebuffer(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0) {}

    Pixel at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    Pixel& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }

    // From now on, notes the pixels written; all of them count as written
    // until they are first taken.
    void trackDamage() {
        tracksDamage = true;
        damage.reserve();
        damage.add({0, 0, width, height});
    }

    // Notes that pixels of r (already within the framebuffer) were written.
    void written(const geom::Rect& r) {
        if (tracksDamage) damage.add(r);
    }
};

}  // namespace gdi
