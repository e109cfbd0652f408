// The virtual screen's pixels: 32-bit 0x00RRGGBB, rows top to bottom.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/geometry.h"

namespace gdi {

using Pixel = uint32_t;

constexpr Pixel rgbPixel(int r, int g, int b) {
    return (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}

// The parts of a framebuffer written since they were last taken, kept as
// the square tiles the writes touched: a write costs a few bit operations
// however small it is, and the tiles come out as a few rectangles that do
// not overlap and hold at most a tile's width more than was written on
// each side.
class Damage {
public:
    // Starts keeping the damage of a width x height framebuffer, with all of
    // it damaged; until then, writes are not kept.
    void track(int width, int height);
    // Notes a write of the pixels of r that lie within the framebuffer.
    void add(const geom::Rect& written) {
        if (rows_.empty()) return;
        const geom::Rect r = geom::intersect(written, {0, 0, width_, height_});
        if (r.empty()) return;
        const int first = r.left >> shift_, last = (r.right - 1) >> shift_;
        const uint64_t mask = (last - first == 63 ? ~uint64_t(0) : (uint64_t(1) << (last - first + 1)) - 1) << first;
        for (int row = r.top >> shift_, end = (r.bottom - 1) >> shift_; row <= end; ++row) rows_[size_t(row)] |= mask;
        stale_ = true;
    }
    bool empty() const;
    // The damaged tiles as rectangles, within the framebuffer.
    std::span<const geom::Rect> rects() const;
    void clear();

private:
    int width_ = 0, height_ = 0;
    int shift_ = 4;               // log2 of a tile's side
    std::vector<uint64_t> rows_;  // per row of tiles, a bit per tile from the left
    mutable std::vector<geom::Rect> rects_;
    mutable bool stale_ = false;  // rects_ is to be made again from rows_
};

// The pixels are its own (pixels), or, while lent, another's storage: rows
// of pitch pixels that the lender keeps alive until it takes them back.
struct Framebuffer {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;  // its own pixels; empty while lent
    // Kept only for a framebuffer that is shown (the screen): the drawing
    // primitives note there every pixel they write.
    Damage damage;

    Framebuffer() = default;
    Framebuffer(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0) {}
    // A copy owns its pixels, whoever holds the original's.
    Framebuffer(const Framebuffer& other);
    Framebuffer& operator=(const Framebuffer& other);
    // A move takes the lent storage along; the one moved from holds none.
    Framebuffer(Framebuffer&& other) noexcept { *this = std::move(other); }
    Framebuffer& operator=(Framebuffer&& other) noexcept {
        width = other.width;
        height = other.height;
        pixels = std::move(other.pixels);
        damage = std::move(other.damage);
        lent_ = std::exchange(other.lent_, nullptr);
        pitch_ = std::exchange(other.pitch_, 0);
        return *this;
    }

    Pixel* row(int y) { return (lent_ ? lent_ : pixels.data()) + size_t(y) * stride(); }
    const Pixel* row(int y) const { return (lent_ ? lent_ : pixels.data()) + size_t(y) * stride(); }
    Pixel at(int x, int y) const { return row(y)[x]; }
    Pixel& at(int x, int y) { return row(y)[x]; }
    // Pixels from one row's start to the next's.
    size_t stride() const { return lent_ ? pitch_ : size_t(width); }
    bool lent() const { return lent_ != nullptr; }

    // Moves the pixels into height rows of pitch pixels at storage, which
    // must stay valid until reclaim, and lets its own go.
    void lend(Pixel* storage, size_t pitch);
    // Copies the pixels back into storage of its own; the lent storage is
    // no longer touched.
    void reclaim();

    // From now on, notes the pixels written; all of them count as written
    // until they are first taken.
    void trackDamage() { damage.track(width, height); }

    // Notes that the pixels of r were written.
    void written(const geom::Rect& r) { damage.add(r); }

private:
    Pixel* lent_ = nullptr;
    size_t pitch_ = 0;
};

// The whole framebuffer as a region.
inline geom::Region wholeOf(const Framebuffer& fb) { return geom::Region(geom::Rect{0, 0, fb.width, fb.height}); }

}  // namespace gdi
