// Rectangles and rectangle-list regions in integer pixels, the coordinate
// vocabulary shared by the rasterizer, the window manager and the hosts.
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace geom {

// Sums and differences of coordinates that stop at the ends of the int range
// instead of overflowing: whatever a program or a pointer passes, a
// rectangle computed from it keeps its sides in order.
constexpr int clampToInt(int64_t v) { return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }
constexpr int add(int a, int b) { return clampToInt(int64_t(a) + b); }
constexpr int sub(int a, int b) { return clampToInt(int64_t(a) - b); }

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    // The rectangle at (x, y) of that size; a negative size counts as none.
    static Rect ofSize(int x, int y, int width, int height) {
        return {x, y, add(x, std::max(width, 0)), add(y, std::max(height, 0))};
    }

    int width() const { return sub(right, left); }
    int height() const { return sub(bottom, top); }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    Rect offset(int dx, int dy) const { return {add(left, dx), add(top, dy), add(right, dx), add(bottom, dy)}; }
    Rect inflate(int dx, int dy) const { return {sub(left, dx), sub(top, dy), add(right, dx), add(bottom, dy)}; }
    bool operator==(const Rect&) const = default;
};

inline Rect intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return r.empty() ? Rect{} : r;
}

// A set of pixels kept as non-overlapping rectangles. The few rectangles a
// window's clip or update area usually needs are kept inline, so that
// painting makes no heap allocation; a region of more spills to the heap.
class Region {
public:
    static constexpr size_t inlineCapacity = 16;

    Region() = default;
    explicit Region(const Rect& r) { push(r); }
    Region(const Region& o) : count_(o.count_), heap_(o.heap_) { copyInline(o); }
    Region(Region&& o) noexcept { *this = std::move(o); }
    Region& operator=(const Region& o) {
        if (this != &o) {
            copyInline(o);
            count_ = o.count_;
            heap_ = o.heap_;
        }
        return *this;
    }
    // Leaves o empty, as a moved-from vector of rectangles was.
    Region& operator=(Region&& o) noexcept {
        if (this != &o) {
            copyInline(o);
            count_ = std::exchange(o.count_, 0);
            heap_ = std::move(o.heap_);
            o.heap_.clear();
        }
        return *this;
    }

    std::span<const Rect> rects() const { return {data(), size()}; }
    bool empty() const { return size() == 0; }
    void clear() {
        count_ = 0;
        heap_.clear();
    }

    Rect bounds() const {
        std::span<const Rect> all = rects();
        if (all.empty()) return {};
        Rect b = all.front();
        for (const Rect& r : all) {
            b.left = std::min(b.left, r.left);
            b.top = std::min(b.top, r.top);
            b.right = std::max(b.right, r.right);
            b.bottom = std::max(b.bottom, r.bottom);
        }
        return b;
    }

    bool contains(int x, int y) const {
        std::span<const Rect> all = rects();
        return std::any_of(all.begin(), all.end(), [&](const Rect& r) { return r.contains(x, y); });
    }

    void subtract(const Rect& cut) {
        std::span<const Rect> all = rects();
        if (cut.empty() || std::none_of(all.begin(), all.end(), [&](const Rect& r) { return overlaps(r, cut); }))
            return;
        Region out;
        for (const Rect& r : rects()) {
            if (!overlaps(r, cut)) {
                out.push(r);
                continue;
            }
            // Up to four pieces of r lie outside cut: above, below, left, right.
            if (cut.top > r.top) out.push({r.left, r.top, r.right, cut.top});
            if (cut.bottom < r.bottom) out.push({r.left, cut.bottom, r.right, r.bottom});
            int top = std::max(r.top, cut.top), bottom = std::min(r.bottom, cut.bottom);
            if (cut.left > r.left) out.push({r.left, top, cut.left, bottom});
            if (cut.right < r.right) out.push({cut.right, top, r.right, bottom});
        }
        *this = std::move(out);
    }

    void subtract(const Region& other) {
        for (const Rect& r : other.rects()) subtract(r);
    }

    void unite(const Rect& add) {
        if (add.empty()) return;
        Region piece(add);
        for (const Rect& r : rects()) piece.subtract(r);
        for (const Rect& r : piece.rects()) push(r);
    }

    void unite(const Region& other) {
        for (const Rect& r : other.rects()) unite(r);
    }

    void intersect(const Rect& clip) {
        Region out;
        for (const Rect& r : rects()) out.push(geom::intersect(r, clip));
        *this = std::move(out);
    }

    void intersect(const Region& other) {
        Region out;
        for (const Rect& a : rects())
            for (const Rect& b : other.rects()) out.push(geom::intersect(a, b));
        *this = std::move(out);
    }

    void offset(int dx, int dy) {
        for (Rect& r : std::span<Rect>(data(), size())) r = r.offset(dx, dy);
    }

private:
    static bool overlaps(const Rect& a, const Rect& b) { return !geom::intersect(a, b).empty(); }

    void copyInline(const Region& o) {
        if (!o.spilled()) std::copy_n(o.inline_.begin(), o.count_, inline_.begin());
    }

    bool spilled() const { return !heap_.empty(); }
    size_t size() const { return spilled() ? heap_.size() : count_; }
    const Rect* data() const { return spilled() ? heap_.data() : inline_.data(); }
    Rect* data() { return spilled() ? heap_.data() : inline_.data(); }

    // Appends a rectangle; an empty one adds no pixels and is left out.
    void push(const Rect& r) {
        if (r.empty()) return;
        if (spilled()) {
            heap_.push_back(r);
        } else if (count_ < inlineCapacity) {
            inline_[count_++] = r;
        } else {
            heap_.reserve(2 * inlineCapacity);
            heap_.assign(inline_.begin(), inline_.end());
            heap_.push_back(r);
        }
    }

    // The rectangles are inline_[0, count_) until they outgrow it, and then
    // all of them are in heap_.
    std::array<Rect, inlineCapacity> inline_;
    size_t count_ = 0;
    std::vector<Rect> heap_;
};

}  // namespace geom
