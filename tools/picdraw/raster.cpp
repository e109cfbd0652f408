/*
 * Works out which pixels a shape covers and returns them as point lists, without clipping to a
 * canvas. Lines and circles are stepped with integer error terms; arcs pick pixels from the
 * circle, and discs and triangles fill between the ends of their outlines on each row.
 */
#include "picdraw/raster.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

namespace picdraw {

// One step may move x, y or both. From (0,0) to (2,1) err goes 1, 2, 1 and the line passes through
// (1,1); drawn the other way it passes through (1,0), so the order of the ends matters.
Pixels rasterLine(Point a, Point b) {
    Pixels out;
    const int dx = std::abs(b.x - a.x);
    const int dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    Point p = a;
    for (;;) {
        out.push_back(p);
        if (p == b) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
    return out;
}

Pixels rasterCircle(Point c, int r) {
    Pixels out;
    std::set<std::pair<int, int>> seen;  // the octants meet on shared pixels
    int x = r;
    int y = 0;
    int err = 1 - r;
    while (x >= y) {
        const Point octant[] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
        for (Point p : octant) {
            const Point q = c + p;
            if (seen.insert({q.x, q.y}).second) out.push_back(q);
        }
        ++y;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
    return out;
}

namespace {

// Whether the offset (x, up) from the centre, with `up` counted upwards, lies
// in the 45-degree sector that starts at 45 * k degrees (edges included).
bool inSector(int x, int up, int k) {
    for (int q = 0; q < k / 2; ++q) {  // turn the point back by a quarter
        const int t = x;
        x = up;
        up = -t;
    }
    if (x < 0 || up < 0) return false;
    // After the turns an even k means the lower half of the first quadrant, an odd k the upper:
    // for k = 2, (0,5) has become (5,0) and passes.
    return k % 2 == 0 ? up <= x : up >= x;
}

}  // namespace

Pixels rasterArc(Point c, int r, int from, int to) {
    // From 315 to 45 the difference -270 becomes 90, so 2 sectors: 7, then 0. Equal angles give 0
    // and mean the whole circle.
    int sectors = (((to - from) % 360) + 360) % 360 / 45;
    if (sectors == 0) sectors = 8;
    const int first = ((from % 360) + 360) % 360 / 45;
    Pixels out;
    for (Point p : rasterCircle(c, r)) {
        const int x = p.x - c.x;
        const int up = c.y - p.y;
        for (int s = 0; s < sectors; ++s) {
            if (inSector(x, up, (first + s) % 8)) {
                out.push_back(p);
                // Neighbouring sectors share an edge, so stopping here keeps a pixel from being
                // added twice.
                break;
            }
        }
    }
    return out;
}

namespace {

// Fills each row of `outline` from its leftmost to its rightmost pixel.
Pixels fillRows(const Pixels& outline) {
    // One span per row is enough because discs and triangles are convex; repeated outline pixels
    // come out once.
    std::map<int, std::pair<int, int>> rows;
    for (Point p : outline) {
        auto [it, added] = rows.try_emplace(p.y, p.x, p.x);
        if (!added) {
            it->second.first = std::min(it->second.first, p.x);
            it->second.second = std::max(it->second.second, p.x);
        }
    }
    Pixels out;
    for (const auto& [y, span] : rows)
        for (int x = span.first; x <= span.second; ++x) out.push_back({x, y});
    return out;
}

}  // namespace

Pixels rasterDisc(Point c, int r) { return fillRows(rasterCircle(c, r)); }

Pixels rasterTriangle(Point a, Point b, Point c) {
    Pixels outline = rasterLine(a, b);
    for (const Pixels& edge : {rasterLine(b, c), rasterLine(c, a)})
        outline.insert(outline.end(), edge.begin(), edge.end());
    return fillRows(outline);
}

}  // namespace picdraw
