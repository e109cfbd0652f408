// The record of what was written to a framebuffer: it covers every written
// pixel, reaches at most a tile past what was written, keeps writes far
// apart as separate rectangles that do not overlap, and is kept only for a
// framebuffer that tracks it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/gdi/framebuffer.h"
#include "platform/gdi/raster.h"

namespace {

constexpr int kTile = 16;  // the tile of a screen up to 1024 pixels wide

bool covered(const gdi::Damage& d, int x, int y) {
    for (const geom::Rect& r : d.rects())
        if (r.contains(x, y)) return true;
    return false;
}

bool overlapping(const gdi::Damage& d) {
    const auto rects = d.rects();
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            if (!geom::intersect(rects[i], rects[j]).empty()) return true;
    return false;
}

gdi::Damage tracked(int width, int height) {
    gdi::Damage d;
    d.track(width, height);
    d.clear();
    return d;
}

TEST(DamageRecord, ScatteredWritesAreCoveredAndNoMoreThanATileAround) {
    std::mt19937 random(24);
    std::uniform_int_distribution<int> at(-20, 660), size(1, 40);
    gdi::Damage d = tracked(640, 480);
    std::vector<geom::Rect> added;
    for (int i = 0; i < 60; ++i) {
        const geom::Rect r = geom::Rect::ofSize(at(random), at(random), size(random), size(random));
        added.push_back(r);
        d.add(r);
    }
    const geom::Rect screen{0, 0, 640, 480};
    for (const geom::Rect& r : added) {
        const geom::Rect in = geom::intersect(r, screen);
        for (int y = in.top; y < in.bottom; ++y)
            for (int x = in.left; x < in.right; ++x) ASSERT_TRUE(covered(d, x, y)) << x << "," << y;
    }
    for (const geom::Rect& r : d.rects()) {
        EXPECT_EQ(geom::intersect(r, screen), r) << "damage off the framebuffer";
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const bool near = std::any_of(added.begin(), added.end(), [&](const geom::Rect& a) {
                    return a.inflate(kTile - 1, kTile - 1).contains(x, y);
                });
                ASSERT_TRUE(near) << "damaged " << x << "," << y << " is far from every write";
            }
    }
    EXPECT_FALSE(overlapping(d));
}

struct Shape {
    const char* what;
    int width, height;  // of the framebuffer
    std::vector<geom::Rect> writes;
    std::vector<geom::Rect> damage;
};

class DamageShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(DamageShapes, ComeOutAsTheRectanglesOfTheirTiles) {
    const Shape& c = GetParam();
    gdi::Damage d = tracked(c.width, c.height);
    for (const geom::Rect& r : c.writes) d.add(r);
    EXPECT_EQ(std::vector<geom::Rect>(d.rects().begin(), d.rects().end()), c.damage);
    EXPECT_EQ(d.empty(), c.damage.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Writes, DamageShapes,
    ::testing::Values(Shape{"NothingWritten", 640, 480, {}, {}},
                      Shape{"AnEmptyWriteIsLeftOut", 640, 480, {{5, 5, 5, 50}}, {}},
                      Shape{"OnePixelIsItsTile", 640, 480, {{17, 33, 18, 34}}, {{16, 32, 32, 48}}},
                      Shape{"RowsOneBelowAnotherAreOneRectangle",
                            640,
                            480,
                            {{10, 10, 110, 11}, {10, 11, 110, 12}, {10, 20, 110, 21}},
                            {{0, 0, 112, 32}}},
                      Shape{"TwoCornersStayApart",
                            640,
                            480,
                            {{0, 0, 40, 40}, {600, 440, 640, 480}},
                            {{0, 0, 48, 48}, {592, 432, 640, 480}}},
                      Shape{"TheWholeScreenIsOneRectangle", 640, 480, {{-5, -5, 700, 500}}, {{0, 0, 640, 480}}},
                      // The last tiles of a screen whose sides are no multiple of a tile
                      // end at its edge.
                      Shape{"TilesStopAtTheEdge", 650, 490, {{645, 485, 700, 500}}, {{640, 480, 650, 490}}},
                      // Wider than 64 tiles of 16: the tiles grow to 32.
                      Shape{"AWideScreenHasWiderTiles", 1600, 1200, {{40, 40, 41, 41}}, {{32, 32, 64, 64}}}),
    [](const ::testing::TestParamInfo<Shape>& shape) { return std::string(shape.param.what); });

// Only the screen keeps a record; the primitives note into it what they
// write, clipped as they draw.
TEST(DamageRecord, OnlyATrackedFramebufferRecordsAndThenOnlyItsClippedWrites) {
    gdi::Framebuffer bitmap(64, 64);
    gdi::fillRect(bitmap, gdi::wholeOf(bitmap), {0, 0, 64, 64}, 0x00FF0000);
    EXPECT_TRUE(bitmap.damage.empty());

    gdi::Framebuffer screen(128, 64);
    screen.trackDamage();
    ASSERT_EQ(screen.damage.rects().size(), 1u);
    EXPECT_EQ(screen.damage.rects()[0], (geom::Rect{0, 0, 128, 64})) << "a new screen has never been shown";
    screen.damage.clear();
    EXPECT_TRUE(screen.damage.empty());
    // The clip leaves only the part left of x = 20 to draw.
    gdi::fillRect(screen, geom::Region(geom::Rect{0, 0, 20, 64}), {10, 10, 120, 12}, 0x00FF0000);
    ASSERT_EQ(screen.damage.rects().size(), 1u);
    EXPECT_EQ(screen.damage.rects()[0], (geom::Rect{0, 0, 32, 16}));
}

}  // namespace
