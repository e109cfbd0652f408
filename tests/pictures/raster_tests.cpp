/*
 * Checks the pixel lists that picdraw's raster functions return, by their geometry and not against
 * stored pictures. Lines are followed pixel by pixel from end to end, and circles are tested for
 * radius, symmetry and repeated pixels. The arc and disc tests then take rasterCircle as their
 * measure, so a fault in the circle can show up in them as well. Coordinates have y growing
 * downwards, which is why the arc from 0 to 180 degrees is the upper half.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include "tools/picdraw/raster.h"

using picdraw::Pixels;
using picdraw::Point;

namespace {

// Drops order and repeats, so a set smaller than its list means that some pixel was listed twice.
std::set<std::pair<int, int>> asSet(const Pixels& pixels) {
    std::set<std::pair<int, int>> s;
    for (Point p : pixels) s.insert({p.x, p.y});
    return s;
}

bool has(const Pixels& pixels, Point p) { return std::find(pixels.begin(), pixels.end(), p) != pixels.end(); }

}  // namespace

TEST(RasterLine, RunsFromEndToEndOnePixelAtATime) {
    // A single point, level lines both ways, an upright, two diagonals, then one shallow and one
    // steep slope, so that each axis leads at least once.
    const std::pair<Point, Point> cases[] = {
        {{0, 0}, {0, 0}}, {{2, 3}, {9, 3}}, {{9, 3}, {2, 3}},  {{4, 1}, {4, 8}},
        {{0, 0}, {7, 7}}, {{7, 0}, {0, 7}}, {{1, 2}, {11, 6}}, {{3, 9}, {5, 0}},
    };
    for (const auto& [a, b] : cases) {
        SCOPED_TRACE(testing::Message() << a.x << "," << a.y << " to " << b.x << "," << b.y);
        const Pixels line = picdraw::rasterLine(a, b);
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.front(), a);
        EXPECT_EQ(line.back(), b);
        // One pixel for each step along the longer axis, plus the first: (1,2) to (11,6) gives
        // max(10, 4) + 1 = 11.
        EXPECT_EQ(int(line.size()), std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) + 1);
        // With both ends and the count fixed, steps of at most one on either axis leave no gap in
        // the line.
        for (size_t i = 1; i < line.size(); ++i) {
            EXPECT_LE(std::abs(line[i].x - line[i - 1].x), 1);
            EXPECT_LE(std::abs(line[i].y - line[i - 1].y), 1);
        }
    }
}

TEST(RasterCircle, LiesOnTheRadiusAndIsSymmetric) {
    for (int r : {0, 1, 4, 12}) {
        SCOPED_TRACE(r);
        const Point c{20, 20};
        const Pixels circle = picdraw::rasterCircle(c, r);
        EXPECT_EQ(asSet(circle).size(), circle.size()) << "no pixel twice";
        for (Point p : circle) {
            const int d2 = (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y);
            // Compares squares to stay in whole numbers. For r = 4 the squared distance may run
            // from 12 to 20, so (3,3) with 18 passes; for r = 0 only the centre does.
            EXPECT_LE(std::abs(d2 - r * r), r) << p.x << "," << p.y;
            // The mirror images left to right, top to bottom and across the diagonal together give
            // all eight symmetric places of a pixel.
            EXPECT_TRUE(has(circle, {2 * c.x - p.x, p.y}));
            EXPECT_TRUE(has(circle, {p.x, 2 * c.y - p.y}));
            EXPECT_TRUE(has(circle, {c.x + (p.y - c.y), c.y + (p.x - c.x)}));
        }
        EXPECT_TRUE(has(circle, {c.x + r, c.y}));
        EXPECT_TRUE(has(circle, {c.x, c.y - r}));
    }
}

TEST(RasterArc, TakesTheSectorsBetweenItsAngles) {
    const Point c{10, 10};
    const int r = 6;
    // Angles run anticlockwise from the right, so swapping the two ends gives the other half and
    // not the same one.
    const Pixels upper = picdraw::rasterArc(c, r, 0, 180);
    const Pixels lower = picdraw::rasterArc(c, r, 180, 0);
    // Both halves may hold the pixels on the centre's own row, hence the comparisons that allow
    // equality.
    for (Point p : upper) EXPECT_LE(p.y, c.y);
    for (Point p : lower) EXPECT_GE(p.y, c.y);
    // The two halves joined must give the whole circle, with no pixel lost where they meet and
    // none added.
    std::set<std::pair<int, int>> both = asSet(upper);
    for (Point p : lower) both.insert({p.x, p.y});
    EXPECT_EQ(both, asSet(picdraw::rasterCircle(c, r)));

    // From 315 round through 0 to 45: the right side only.
    const Pixels right = picdraw::rasterArc(c, r, 315, 45);
    EXPECT_TRUE(has(right, {c.x + r, c.y}));
    EXPECT_FALSE(has(right, {c.x - r, c.y}));
    EXPECT_FALSE(has(right, {c.x, c.y - r}));
    // Within 45 degrees of the rightward direction, the distance across is at least the distance
    // up or down.
    for (Point p : right) EXPECT_GE(p.x - c.x, std::abs(p.y - c.y));
}

TEST(RasterDisc, FillsEachRowOfTheOutline) {
    const Point c{8, 8};
    const Pixels disc = picdraw::rasterDisc(c, 5);
    EXPECT_TRUE(has(disc, c));
    for (Point p : picdraw::rasterCircle(c, 5)) EXPECT_TRUE(has(disc, p));
    // (4,0) from the centre lies inside the outline of radius 5, so it is there only if the row
    // was filled; (6,0) lies just beyond it.
    EXPECT_TRUE(has(disc, {c.x + 4, c.y}));
    EXPECT_FALSE(has(disc, {c.x + 6, c.y}));
    EXPECT_EQ(asSet(disc).size(), disc.size());
}

TEST(RasterTriangle, CoversItsCornersAndInsideOnly) {
    // The edge from (0,0) to (8,5) is at y = 0.625 where x is 1, so (1,1) is just inside. The
    // points that must be absent are two corners of the bounding box and one pixel beyond each
    // side.
    const Pixels t = picdraw::rasterTriangle({0, 0}, {0, 10}, {8, 5});
    for (Point p : {Point{0, 0}, Point{0, 10}, Point{8, 5}, Point{3, 5}, Point{1, 1}}) EXPECT_TRUE(has(t, p));
    for (Point p : {Point{8, 0}, Point{8, 10}, Point{-1, 5}, Point{9, 5}}) EXPECT_FALSE(has(t, p));
}
