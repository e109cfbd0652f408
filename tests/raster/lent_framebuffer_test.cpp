// A framebuffer drawing into storage lent by another: rows a pitch apart,
// the pixels between rows left alone, the same damage noted as when it
// holds its own, and its pixels carried over when it lends and reclaims.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/font.h"
#include "platform/gdi/framebuffer.h"
#include "platform/gdi/raster.h"

namespace {

constexpr int kWidth = 40, kHeight = 24;
constexpr size_t kPitch = 53;            // wider than a row, as a window surface's may be
constexpr gdi::Pixel kGap = 0x00ABCDEF;  // the lender's pixels past each row's end

// A framebuffer with a pattern, and storage to lend it, gaps marked.
struct Lending : testing::Test {
    Lending() : fb(kWidth, kHeight), storage(kPitch * kHeight, kGap) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) fb.at(x, y) = gdi::Pixel(y * 1000 + x);
    }
    gdi::Pixel lent(int x, int y) const { return storage[size_t(y) * kPitch + size_t(x)]; }
    void expectGapsUntouched() const {
        for (int y = 0; y < kHeight; ++y)
            for (size_t x = kWidth; x < kPitch; ++x)
                ASSERT_EQ(storage[size_t(y) * kPitch + x], kGap) << "gap written at " << x << "," << y;
    }

    gdi::Framebuffer fb;
    std::vector<gdi::Pixel> storage;
};

// Draws a little of everything: fills, inversion, lines, text and a move
// within the framebuffer, some of it past its edges.
void drawAll(gdi::Framebuffer& fb) {
    const geom::Region all = gdi::wholeOf(fb);
    gdi::fillRect(fb, all, {-5, 3, 12, 30}, 0x00112233);
    gdi::invertRect(fb, all, {8, 0, 50, 6});
    gdi::drawLine(fb, all, 0, 23, 39, 0, 0x00FF0000);
    gdi::dottedFrame(fb, all, {2, 2, 30, 20});
    const gdi::Pixel bg = 0x00C0C0C0;
    gdi::drawText(fb, all, 14, 8, gdi::systemFont(), "Ag", 0, &bg);
    gdi::copyPixels(fb, all, 3, 1, fb, 0, 0, 30, 20);
}

TEST_F(Lending, LendingMovesThePixelsIntoTheStorageAtItsPitch) {
    fb.lend(storage.data(), kPitch);
    EXPECT_TRUE(fb.lent());
    EXPECT_EQ(fb.pixels.capacity(), 0u) << "its own storage is kept beside the lent one";
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) ASSERT_EQ(lent(x, y), gdi::Pixel(y * 1000 + x)) << x << "," << y;
    expectGapsUntouched();
}

TEST_F(Lending, DrawingLandsInTheStorageWithTheSameDamage) {
    gdi::Framebuffer owned = fb;
    owned.trackDamage();
    owned.damage.clear();
    fb.trackDamage();
    fb.damage.clear();
    fb.lend(storage.data(), kPitch);
    drawAll(owned);
    drawAll(fb);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) ASSERT_EQ(lent(x, y), owned.at(x, y)) << x << "," << y;
    expectGapsUntouched();
    const auto want = owned.damage.rects(), got = fb.damage.rects();
    EXPECT_EQ(std::vector<geom::Rect>(got.begin(), got.end()), std::vector<geom::Rect>(want.begin(), want.end()));
}

TEST_F(Lending, ReclaimingAndCopyingLeaveTheStorageAlone) {
    fb.lend(storage.data(), kPitch);
    fb.at(5, 7) = 0x00777777;
    gdi::Framebuffer copy = fb;
    EXPECT_FALSE(copy.lent());
    copy.at(5, 7) = 1;
    EXPECT_EQ(lent(5, 7), 0x00777777u) << "the copy wrote into the lent storage";

    // Assigned to, a lent framebuffer keeps drawing where it is lent.
    gdi::Framebuffer other(kWidth, kHeight);
    other.at(39, 23) = 0x00121212;
    gdi::Framebuffer saved = fb;
    fb = other;
    EXPECT_TRUE(fb.lent());
    EXPECT_EQ(lent(39, 23), 0x00121212u);
    expectGapsUntouched();
    fb = saved;
    EXPECT_EQ(lent(39, 23), gdi::Pixel(23 * 1000 + 39));

    // Moved, the storage goes with it.
    gdi::Framebuffer moved = std::move(fb);
    EXPECT_TRUE(moved.lent());
    EXPECT_FALSE(fb.lent());
    fb = std::move(moved);

    fb.reclaim();
    EXPECT_FALSE(fb.lent());
    ASSERT_EQ(fb.pixels.size(), size_t(kWidth) * kHeight);
    EXPECT_EQ(fb.at(5, 7), 0x00777777u);
    EXPECT_EQ(fb.at(39, 23), gdi::Pixel(23 * 1000 + 39));
    gdi::fillRect(fb, gdi::wholeOf(fb), {0, 0, kWidth, kHeight}, 0);
    // The storage still holds what was drawn before the reclaim.
    EXPECT_EQ(lent(5, 7), 0x00777777u);
    EXPECT_EQ(lent(39, 23), gdi::Pixel(23 * 1000 + 39));
    expectGapsUntouched();
}

}  // namespace
