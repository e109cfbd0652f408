// The virtual screen's pixels: 32-bit 0x00RRGGBB, rows top to bottom.
#pragma once

#include <cstdint>
#include <vector>

namespace gdi {

using Pixel = uint32_t;

constexpr Pixel rgbPixel(int r, int g, int b) {
    return (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}

struct Framebuffer {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Framebuffer() = default;
    Framebuffer(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0) {}

    Pixel at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    Pixel& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

}  // namespace gdi
