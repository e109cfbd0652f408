// Pixel sets of the basic shapes, in integer arithmetic only, so that every
// machine draws exactly the same pixels.
#pragma once

#include <vector>

namespace picdraw {

struct Point {
    int x = 0;
    int y = 0;
    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(Point a, int k) { return {a.x * k, a.y * k}; }
    friend bool operator==(Point, Point) = default;
};

using Pixels = std::vector<Point>;

// A 1-pixel line from a to b, both ends included (Bresenham).
Pixels rasterLine(Point a, Point b);

// The outline of a circle of radius r >= 0 around c (midpoint algorithm).
Pixels rasterCircle(Point c, int r);

// The part of the circle's outline from angle `from` to angle `to`, counter-
// clockwise as seen on the screen, 0 pointing right. Both angles are multiples
// of 45 degrees; `to` may be less than `from` (the arc then crosses 0).
Pixels rasterArc(Point c, int r, int from, int to);

// A filled circle: every pixel between the outline's ends on each row.
Pixels rasterDisc(Point c, int r);

// A filled triangle with its edges.
Pixels rasterTriangle(Point a, Point b, Point c);

}  // namespace picdraw
