/*
 * Copies framebuffers and moves their pixels between owned and lent storage. Copies involving lent
 * storage go row by row through row(), because lent rows lie pitch pixels apart while owned ones
 * are packed at width.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/gdi/framebuffer.h"

namespace gdi {

Framebuffer::Framebuffer(const Framebuffer& other)
    : width(other.width), height(other.height), pixels(other.pixels), damage(other.damage) {
    if (!other.lent_) return;
    pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) std::copy_n(other.row(y), width, pixels.data() + size_t(y) * size_t(width));
}

Framebuffer& Framebuffer::operator=(const Framebuffer& other) {
    if (this == &other) return *this;
    // Into the storage it holds, lent or its own, when that fits: a copy
    // made again and again allocates nothing.
    const bool fits = lent_ ? width == other.width && height == other.height
                            : pixels.capacity() >= size_t(other.width) * size_t(other.height);
    // Moving in the temporary also takes its null lent_, so a lent target of another size ends up
    // owning its pixels and leaves the lender's storage untouched.
    if (!fits) return *this = Framebuffer(other);
    width = other.width;
    height = other.height;
    damage = other.damage;
    if (!lent_ && !other.lent_) {
        pixels = other.pixels;
        return *this;
    }
    if (!lent_) pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) std::copy_n(other.row(y), width, row(y));
    return *this;
}

void Framebuffer::lend(Pixel* storage, size_t pitch) {
    // Copied before lent_ is set, since row() would then point into storage itself.
    for (int y = 0; y < height; ++y) std::copy_n(row(y), width, storage + size_t(y) * pitch);
    lent_ = storage;
    pitch_ = pitch;
    pixels = std::vector<Pixel>();  // its own storage let go, not just emptied
}

void Framebuffer::reclaim() {
    if (!lent_) return;
    std::vector<Pixel> own(size_t(width) * size_t(height));
    // row() still reads the lent rows here, so lent_ is cleared only afterwards.
    for (int y = 0; y < height; ++y) std::copy_n(row(y), width, own.data() + size_t(y) * size_t(width));
    pixels = std::move(own);
    lent_ = nullptr;
    pitch_ = 0;
}

}  // namespace gdi
