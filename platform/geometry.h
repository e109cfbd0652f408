// Rectangles and rectangle-list regions in integer pixels, the coordinate
// vocabulary shared by the rasterizer, the window manager and the hosts.
#pragma once

#include <algorithm>
#include <vector>

namespace geom {

// The right and bottom edges lie just outside: {2, 0, 5, 1} covers columns 2, 3 and 4, so its
// width is 3.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    Rect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    Rect inflate(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
    bool operator==(const Rect&) const = default;
};

// The overlap runs from the larger of the left and top edges to the smaller of the right and
// bottom ones.
inline Rect intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Rectangles that do not meet would give crossed edges here; they become the zero Rect, so
    // callers never see a negative size.
    return r.empty() ? Rect{} : r;
}

// A set of pixels kept as non-overlapping rectangles.
class Region {
public:
    Region() = default;
    explicit Region(const Rect& r) {
        if (!r.empty()) rects_.push_back(r);
    }

    const std::vector<Rect>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    void clear() { rects_.clear(); }

    // The bounds may take in pixels the region lacks, such as the gap between two separate
    // rectangles.
    Rect bounds() const {
        if (rects_.empty()) return {};
        Rect b = rects_.front();
        for (const Rect& r : rects_) {
            b.left = std::min(b.left, r.left);
            b.top = std::min(b.top, r.top);
            b.right = std::max(b.right, r.right);
            b.bottom = std::max(b.bottom, r.bottom);
        }
        return b;
    }

    bool contains(int x, int y) const {
        return std::any_of(rects_.begin(), rects_.end(), [&](const Rect& r) { return r.contains(x, y); });
    }

    // Replaces each rectangle that meets cut by what is left of it. {0, 0, 10, 10} less {3, 3, 6,
    // 6} leaves {0, 0, 10, 3}, {0, 6, 10, 10}, {0, 3, 3, 6} and {6, 3, 10, 6}.
    void subtract(const Rect& cut) {
        if (cut.empty()) return;
        std::vector<Rect> out;
        out.reserve(rects_.size() + 4);
        for (const Rect& r : rects_) {
            if (geom::intersect(r, cut).empty()) {
                out.push_back(r);
                continue;
            }
            // Up to four pieces of r lie outside cut: above, below, left, right.
            if (cut.top > r.top) out.push_back({r.left, r.top, r.right, cut.top});
            if (cut.bottom < r.bottom) out.push_back({r.left, cut.bottom, r.right, r.bottom});
            // The side pieces keep to the rows shared with cut: the pieces above and below already
            // have the full width, and taller sides would overlap them.
            int top = std::max(r.top, cut.top), bottom = std::min(r.bottom, cut.bottom);
            if (cut.left > r.left) out.push_back({r.left, top, cut.left, bottom});
            if (cut.right < r.right) out.push_back({cut.right, top, r.right, bottom});
        }
        rects_ = std::move(out);
    }

    void subtract(const Region& other) {
        for (const Rect& r : other.rects_) subtract(r);
    }

    // Appends just the parts of add not yet covered, which keeps the rectangles apart. {0, 0, 4,
    // 1} united with {2, 0, 6, 1} gains {4, 0, 6, 1}.
    void unite(const Rect& add) {
        if (add.empty()) return;
        Region piece(add);
        for (const Rect& r : rects_) piece.subtract(r);
        rects_.insert(rects_.end(), piece.rects_.begin(), piece.rects_.end());
    }

    void unite(const Region& other) {
        for (const Rect& r : other.rects_) unite(r);
    }

    void intersect(const Rect& clip) {
        std::vector<Rect> out;
        for (const Rect& r : rects_) {
            Rect i = geom::intersect(r, clip);
            if (!i.empty()) out.push_back(i);
        }
        rects_ = std::move(out);
    }

    // Neither list overlaps itself, so the pairwise overlaps cannot overlap each other either.
    void intersect(const Region& other) {
        std::vector<Rect> out;
        for (const Rect& a : rects_)
            for (const Rect& b : other.rects_) {
                Rect i = geom::intersect(a, b);
                if (!i.empty()) out.push_back(i);
            }
        rects_ = std::move(out);
    }

    void offset(int dx, int dy) {
        for (Rect& r : rects_) r = r.offset(dx, dy);
    }

private:
    // No rectangle here is empty and no two overlap; each method that changes the list has to keep
    // it so.
    std::vector<Rect> rects_;
};

}  // namespace geom
