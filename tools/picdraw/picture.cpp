/*
 * Stores the drawing as one flat array of colour indices and checks pixel reads and writes against
 * the edges.
 */
#include "picdraw/picture.h"

#include <cstddef>

namespace picdraw {

OutsidePicture::OutsidePicture(Point p)
    : std::runtime_error("the drawing leaves the picture at " + std::to_string(p.x) + "," + std::to_string(p.y)) {}

Canvas::Canvas(int width, int height, uint8_t background)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), background) {
    if (width < 1 || height < 1) throw std::invalid_argument("a canvas needs a positive size");
}

uint8_t Canvas::at(Point p) const {
    if (!contains(p)) throw OutsidePicture(p);
    // Row by row: on a canvas 10 wide, (3,2) is element 2 * 10 + 3 = 23.
    return pixels_[size_t(p.y) * size_t(width_) + size_t(p.x)];
}

void Canvas::plot(Point p, uint8_t colour) {
    if (!contains(p)) throw OutsidePicture(p);
    pixels_[size_t(p.y) * size_t(width_) + size_t(p.x)] = colour;
}

void Canvas::plot(const Pixels& pixels, uint8_t colour) {
    // If a point lies outside, those before it stay drawn.
    for (Point p : pixels) plot(p, colour);
}

}  // namespace picdraw
