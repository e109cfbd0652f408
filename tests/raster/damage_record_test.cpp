// The record of what was written to a framebuffer: it covers every written
// pixel, stays within its few rectangles however many writes come, keeps
// writes far apart as separate rectangles and joins those side by side.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/gdi/framebuffer.h"
#include "platform/gdi/raster.h"

namespace {

bool covered(const gdi::Damage& d, int x, int y) {
    for (const geom::Rect& r : d.rects())
        if (r.contains(x, y)) return true;
    return false;
}

long area(const gdi::Damage& d) {
    long total = 0;
    for (const geom::Rect& r : d.rects()) total += long(r.width()) * r.height();
    return total;
}

TEST(DamageRecord, ManyScatteredWritesStayCoveredWithinItsRoom) {
    std::mt19937 random(24);
    std::uniform_int_distribution<int> at(0, 600), size(1, 40);
    gdi::Damage d;
    d.reserve();
    std::vector<geom::Rect> added;
    for (int i = 0; i < 500; ++i) {
        const geom::Rect r = geom::Rect::ofSize(at(random), at(random), size(random), size(random));
        added.push_back(r);
        d.add(r);
        ASSERT_LE(d.rects().size(), gdi::Damage::capacity);
    }
    for (const geom::Rect& r : added)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) ASSERT_TRUE(covered(d, x, y)) << x << "," << y;
}

struct Shape {
    const char* what;
    std::vector<geom::Rect> writes;
    size_t rects;  // how many the record keeps
    long area;     // the pixels they cover, counted once per rectangle
};

class DamageShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(DamageShapes, KeepTheRectanglesTheWritesCallFor) {
    const Shape& c = GetParam();
    gdi::Damage d;
    for (const geom::Rect& r : c.writes) d.add(r);
    EXPECT_EQ(d.rects().size(), c.rects);
    EXPECT_EQ(area(d), c.area);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, DamageShapes,
    ::testing::Values(
        Shape{"RowsOneBelowAnotherBecomeOne", {{10, 10, 110, 11}, {10, 11, 110, 12}, {10, 12, 110, 13}}, 1, 300},
        Shape{"AWriteInsideAnEarlierOneAddsNothing", {{0, 0, 100, 100}, {10, 10, 20, 20}}, 1, 10000},
        Shape{"AnEmptyWriteIsLeftOut", {{5, 5, 5, 50}}, 0, 0},
        Shape{"TwoCornersOfTheScreenStayApart", {{0, 0, 40, 40}, {600, 440, 640, 480}}, 2, 3200},
        // The dots of a slanted line: each pair wastes two pixels.
        Shape{"TheDotsOfASlantedLineBecomeOne", {{0, 0, 1, 1}, {1, 1, 2, 2}, {2, 2, 3, 3}, {3, 3, 4, 4}}, 1, 16},
        // A tall left side and a wide top row would waste far more pixels
        // together than they write.
        Shape{"TheSidesOfALargeFrameStayApart", {{0, 0, 400, 1}, {0, 1, 1, 300}}, 2, 699}),
    [](const ::testing::TestParamInfo<Shape>& shape) { return std::string(shape.param.what); });

// Only the screen keeps a record; the primitives note into it what they
// write, clipped as they draw.
TEST(DamageRecord, OnlyATrackedFramebufferRecordsAndThenOnlyItsClippedWrites) {
    gdi::Framebuffer bitmap(64, 64);
    gdi::fillRect(bitmap, gdi::wholeOf(bitmap), {0, 0, 64, 64}, 0x00FF0000);
    EXPECT_TRUE(bitmap.damage.empty());

    gdi::Framebuffer screen(64, 64);
    screen.trackDamage();
    ASSERT_EQ(screen.damage.rects().size(), 1u);
    EXPECT_EQ(screen.damage.rects()[0], (geom::Rect{0, 0, 64, 64})) << "a new screen has never been shown";
    screen.damage.clear();
    gdi::fillRect(screen, geom::Region(geom::Rect{0, 0, 20, 64}), {10, 10, 50, 12}, 0x00FF0000);
    gdi::fillRect(screen, gdi::wholeOf(screen), {60, 60, 90, 90}, 0x00FF0000);
    ASSERT_EQ(screen.damage.rects().size(), 2u);
    EXPECT_EQ(screen.damage.rects()[0], (geom::Rect{10, 10, 20, 12}));
    EXPECT_EQ(screen.damage.rects()[1], (geom::Rect{60, 60, 64, 64}));
}

}  // namespace
