#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/gdi/framebuffer.h"

namespace gdi {

void Damage::track(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Tiles of 16 pixels, or wider where a row of them would need more than
    // the 64 bits of a row's mask.
    shift_ = 4;
    while ((int64_t(width_) + (int64_t(1) << shift_) - 1) >> shift_ > 64) ++shift_;
    const size_t rows = size_t((int64_t(height_) + (int64_t(1) << shift_) - 1) >> shift_);
    rows_.assign(std::max<size_t>(rows, 1), 0);
    // At most one rectangle for every other tile of a row, in every row.
    rects_.reserve(rows_.size() * 32);
    add({0, 0, width_, height_});
}

bool Damage::empty() const {
    return std::all_of(rows_.begin(), rows_.end(), [](uint64_t row) { return row == 0; });
}

std::span<const geom::Rect> Damage::rects() const {
    if (!stale_) return rects_;
    rects_.clear();
    // Rows of tiles alike are one band; each run of tiles across a band is
    // one rectangle.
    for (size_t row = 0; row < rows_.size();) {
        const uint64_t mask = rows_[row];
        size_t end = row + 1;
        while (end < rows_.size() && rows_[end] == mask) ++end;
        const int top = int(row) << shift_, bottom = std::min(height_, int(end) << shift_);
        for (uint64_t rest = mask; rest;) {
            const int from = std::countr_zero(rest);
            const int to = from + std::countr_one(rest >> from);
            rects_.push_back({from << shift_, top, std::min(width_, to << shift_), bottom});
            rest = to >= 64 ? 0 : rest & (~uint64_t(0) << to);
        }
        row = end;
    }
    stale_ = false;
    return rects_;
}

void Damage::clear() {
    std::fill(rows_.begin(), rows_.end(), 0);
    rects_.clear();
    stale_ = false;
}

}  // namespace gdi
