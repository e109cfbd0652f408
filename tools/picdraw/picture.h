// A picture being drawn: its header (kind, size, depth, colour table) and a
// grid of colour indices.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "picdraw/raster.h"

namespace picdraw {

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

// The index of a see-through pixel; only icons have them.
inline constexpr uint8_t kTransparent = 0xFF;

// Thrown when a shape reaches past the picture's edge.
struct OutsidePicture : std::runtime_error {
    explicit OutsidePicture(Point p);
};

// Colour indices, row by row from the top.
class Canvas {
public:
    Canvas(int width, int height, uint8_t background);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(Point p) const { return p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_; }
    uint8_t at(Point p) const;  // throws OutsidePicture

    void plot(Point p, uint8_t colour);  // throws OutsidePicture
    void plot(const Pixels& pixels, uint8_t colour);

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

enum class PictureKind { Bitmap, Icon };

struct Picture {
    PictureKind kind = PictureKind::Bitmap;
    int depth = 1;             // bits per pixel: 1 or 4
    std::vector<Rgb> colours;  // the full table: 2^depth entries
    Canvas canvas{1, 1, 0};
};

}  // namespace picdraw
