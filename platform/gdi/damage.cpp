#include <algorithm>
#include <cstdint>

#include "platform/gdi/framebuffer.h"

namespace gdi {
namespace {

// Two rectangles are kept as one when the rectangle around both holds at
// most this many pixels that neither does: the host sends a few pixels
// again more cheaply than it sends another rectangle.
constexpr int64_t kSpare = 256;

int64_t area(const geom::Rect& r) { return r.empty() ? 0 : int64_t(r.width()) * r.height(); }

geom::Rect around(const geom::Rect& a, const geom::Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

bool holds(const geom::Rect& outer, const geom::Rect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

bool worthMerging(const geom::Rect& a, const geom::Rect& b) {
    const int64_t covered = area(a) + area(b) - area(geom::intersect(a, b));
    return area(around(a, b)) - covered <= kSpare;
}

}  // namespace

void Damage::add(const geom::Rect& added) {
    if (added.empty()) return;
    // Writes come in runs over one place (a glyph after another, a row of
    // pixels), so the last rectangle is the likeliest to hold the new one.
    if (!rects_.empty() && holds(rects_.back(), added)) return;
    geom::Rect r = added;
    for (size_t i = 0; i < rects_.size();) {
        if (holds(rects_[i], r)) return;
        if (worthMerging(rects_[i], r)) {
            // The merged rectangle may now be worth merging with one passed.
            r = around(rects_[i], r);
            rects_[i] = rects_.back();
            rects_.pop_back();
            i = 0;
            continue;
        }
        ++i;
    }
    if (rects_.size() < capacity) {
        rects_.push_back(r);
        return;
    }
    auto growth = [&](const geom::Rect& e) { return area(around(e, r)) - area(e); };
    auto least = std::min_element(rects_.begin(), rects_.end(),
                                  [&](const geom::Rect& a, const geom::Rect& b) { return growth(a) < growth(b); });
    const geom::Rect grown = around(*least, r);
    *least = rects_.back();
    rects_.pop_back();
    add(grown);
}

}  // namespace gdi
