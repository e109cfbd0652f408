// The painter: every drawing call in local coordinates lands where the same
// primitive lands at the shifted surface point, within the painter's clip
// only; a copy narrows and moves on its own; text and blits are noted in the
// record in the record's coordinates, also when there is no surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/raster.h"

namespace {

// Paper is the background that changed() counts against, so a drawing must use another colour to
// be counted.
constexpr gdi::Pixel kInk = 0x00112233, kPaper = 0x00C0C0C0;
constexpr int kWidth = 80, kHeight = 48;
constexpr int kOriginX = 13, kOriginY = 7;  // the painter's (0, 0) on the surface

// A clip with a hole, so that both the clip and the offset show.
geom::Region clipWithHole() {
    // In the painter's coordinates the hole runs from (7, 3) to (17, 13), and the clip starts at x
    // = -9, so drawings with small negative coordinates still show.
    geom::Region r(geom::Rect{4, 3, 70, 44});
    r.subtract(geom::Rect{20, 10, 30, 20});
    return r;
}

gdi::Framebuffer paper() {
    gdi::Framebuffer fb(kWidth, kHeight);
    std::fill(fb.pixels.begin(), fb.pixels.end(), kPaper);
    return fb;
}

size_t changed(const gdi::Framebuffer& fb) {
    size_t n = 0;
    for (gdi::Pixel p : fb.pixels) n += p != kPaper;
    return n;
}

// Both functions must describe one drawing. The tests run each on its own sheet of paper and
// compare every pixel.
struct DrawCase {
    const char* what;
    std::function<void(gdi::Painter&)> local;
    // The same drawing in surface pixels, dx and dy the painter's origin.
    std::function<void(gdi::Framebuffer&, const geom::Region&, int dx, int dy)> surface;
};

// Built once and shared by the blit cases, so no case may draw into it. Each pixel has its own
// value, so a copy from the wrong source point gives different pixels.
gdi::Framebuffer& source() {
    static gdi::Framebuffer src = [] {
        gdi::Framebuffer s(16, 12);
        for (size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = gdi::Pixel(i * 0x010203);
        return s;
    }();
    return src;
}

const DrawCase kCases[] = {
    {"fill",
     [](gdi::Painter& p) {
         p.fill({-5, 0, 30, 20}, kInk);
     },
     [](gdi::Framebuffer& fb, const geom::Region& c, int dx, int dy) {
         gdi::fillRect(fb, c, geom::Rect{-5, 0, 30, 20}.offset(dx, dy), kInk);
     }},
    {"frame",
     [](gdi::Painter& p) {
         p.frame({2, 1, 50, 30}, kInk);
     },
     [](gdi::Framebuffer& fb, const geom::Region& c, int dx, int dy) {
         gdi::frameRect(fb, c, geom::Rect{2, 1, 50, 30}.offset(dx, dy), kInk);
     }},
    {"invert",
     [](gdi::Painter& p) {
         p.invert({0, 0, 40, 25});
     },
     [](gdi::Framebuffer& fb, const geom::Region& c, int dx, int dy) {
         gdi::invertRect(fb, c, geom::Rect{0, 0, 40, 25}.offset(dx, dy));
     }},
    {"dotted",
     [](gdi::Painter& p) {
         p.dotted({1, 1, 45, 33});
     },
     [](gdi::Framebuffer& fb, const geom::Region& c, int dx, int dy) {
         gdi::dottedFrame(fb, c, geom::Rect{1, 1, 45, 33}.offset(dx, dy));
     }},
    {"pixels",
     [](gdi::Painter& p) {
         for (int i = -2; i < 40; i += 3) p.pixel(i, i / 2, kInk);
     },
     [](gdi::Framebuffer& fb, const geom::Region& c, int dx, int dy) {
         // The origin is added after the division. For i = 1 the point is (14, 7), as 1 / 2 is 0,
         // whereas dividing (1 + 7) by 2 would give row 4.
         for (int i = -2; i < 40; i += 3) gdi::setPixel(fb, c, i + dx, i / 2 + dy, kInk);
     }},
    {"line", [](gdi::Painter& p) { p.line(-3, 2, 55, 30, kInk); },
     [](gdi::Framebuffer& fb, const geom::Region& c, int dx, int dy) {
         gdi::drawLine(fb, c, -3 + dx, 2 + dy, 55 + dx, 30 + dy, kInk);
     }},
    {"text", [](gdi::Painter& p) { p.text(2, 4, gdi::sansSerif8Font(), "Wg0.47", gdi::toColorRef(kInk), nullptr); },
     [](gdi::Framebuffer& fb, const geom::Region& c, int dx, int dy) {
         // The primitive takes a Pixel where the painter takes a COLORREF, hence the toColorRef in
         // the local call.
         gdi::drawText(fb, c, 2 + dx, 4 + dy, gdi::sansSerif8Font(), "Wg0.47", kInk, nullptr);
     }},
    {"blit", [](gdi::Painter& p) { p.blit(5, 3, 16, 12, &source(), 2, 1); },
     [](gdi::Framebuffer& fb, const geom::Region& c, int dx, int dy) {
         // The size comes last here but before the source in blit. From (2, 1) a 16 x 12 copy asks
         // for two columns and one row more than the source has, so the case also covers a copy
         // past its edges.
         gdi::copyPixels(fb, c, 5 + dx, 3 + dy, source(), 2, 1, 16, 12);
     }},
    // From a painter whose (0, 0) lies at (3, 2) of its surface.
    {"blitFromAPainter",
     [](gdi::Painter& p) {
         const gdi::Painter from(source(), 3, 2, gdi::wholeOf(source()));
         p.blit(5, 3, 10, 8, from, -1, 0);
     },
     [](gdi::Framebuffer& fb, const geom::Region& c, int dx, int dy) {
         // The source point (-1, 0) plus that painter's origin (3, 2) gives (2, 2).
         gdi::copyPixels(fb, c, 5 + dx, 3 + dy, source(), 2, 2, 10, 8);
     }},
};

class PainterDraws : public testing::TestWithParam<DrawCase> {};

TEST_P(PainterDraws, WhereTheShiftedPrimitiveDrawsWithinTheClip) {
    const DrawCase& c = GetParam();
    gdi::Framebuffer got = paper(), want = paper();
    // The clip is given in surface pixels, unlike the rectangles later passed to clipTo and
    // exclude, which are local.
    gdi::Painter p(got, kOriginX, kOriginY, clipWithHole());
    c.local(p);
    c.surface(want, clipWithHole(), kOriginX, kOriginY);
    // Two untouched sheets would compare equal, so a case clipped away entirely must fail here.
    ASSERT_GT(changed(want), 0u) << "the case draws nothing to compare";
    EXPECT_EQ(got.pixels, want.pixels);
}

TEST_P(PainterDraws, MovedAndNarrowedLikeTheSurfaceAfterTranslateAndClip) {
    const DrawCase& c = GetParam();
    gdi::Framebuffer got = paper(), want = paper();
    gdi::Painter p(got, kOriginX, kOriginY, clipWithHole());
    // Translating comes first, so the two rectangles below are read from the moved origin, (16, 5)
    // on the surface.
    p.translate(3, -2);
    p.clipTo({0, 0, 30, 22});
    p.exclude({10, 5, 14, 9});
    c.local(p);
    geom::Region clip = clipWithHole();
    // The same narrowing done by hand in surface pixels: {0, 0, 30, 22} becomes {16, 5, 46, 27}.
    clip.intersect(geom::Rect{0, 0, 30, 22}.offset(kOriginX + 3, kOriginY - 2));
    clip.subtract(geom::Rect{10, 5, 14, 9}.offset(kOriginX + 3, kOriginY - 2));
    c.surface(want, clip, kOriginX + 3, kOriginY - 2);
    ASSERT_GT(changed(want), 0u) << "the case draws nothing to compare";
    EXPECT_EQ(got.pixels, want.pixels);
}

INSTANTIATE_TEST_SUITE_P(Calls, PainterDraws, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DrawCase>& i) { return std::string(i.param.what); });

TEST(Painter, ACopyNarrowsAndMovesWithoutChangingTheOriginal) {
    gdi::Framebuffer fb = paper();
    gdi::Dc dc;
    dc.surface = &fb;
    dc.originX = kOriginX;
    dc.originY = kOriginY;
    dc.clip = gdi::wholeOf(fb);
    gdi::Painter whole(dc);
    {
        gdi::Painter part = whole;
        // The order matters. The clip is set before the move and stays at the original corner, so
        // the fill from (1, 1) reaches only x and y 1 to 3.
        part.clipTo({0, 0, 4, 4});
        part.translate(1, 1);
        part.fill({0, 0, 10, 10}, kInk);
        gdi::Painter partOfPart = part;
        // Local to the moved copy, this clip is the single pixel (1, 1) of the original, however
        // large the fill.
        partOfPart.clipTo({0, 0, 1, 1});
        partOfPart.fill({-5, -5, 10, 10}, 0);
    }
    // The copy drew only its 4 x 4 corner moved by one, less the pixel of its copy.
    EXPECT_EQ(changed(fb), 9u);
    EXPECT_EQ(fb.at(kOriginX + 1, kOriginY + 1), 0u);
    EXPECT_EQ(fb.at(kOriginX + 3, kOriginY + 3), kInk);
    // The first pixel past the 4 x 4 clip on the diagonal, though the fill itself went on to 10.
    EXPECT_EQ(fb.at(kOriginX + 4, kOriginY + 4), kPaper);
    // Neither changed the original or the DC's clip.
    whole.fill({0, 0, 10, 10}, kInk);
    // The full 10 x 10 shows that whole kept its clip and origin. It covers the nine earlier
    // pixels, so they add nothing to the count.
    EXPECT_EQ(changed(fb), 100u);
    // One rectangle with the bounds checked next can only be the full surface, with no hole cut in
    // it.
    EXPECT_EQ(dc.clip.rects().size(), 1u);
    EXPECT_EQ(dc.clip.bounds(), (geom::Rect{0, 0, kWidth, kHeight}));
}

TEST(Painter, ReadsOnlyWhatItsClipShows) {
    gdi::Framebuffer fb = paper();
    fb.at(kOriginX + 2, kOriginY + 3) = kInk;
    // The right edge is a surface coordinate, so local x = 4 is the last column that can be read
    // and 5 the first refused.
    gdi::Painter p(fb, kOriginX, kOriginY, geom::Region(geom::Rect{0, 0, kOriginX + 5, kHeight}));
    gdi::Pixel px = 0;
    ASSERT_TRUE(p.read(2, 3, px));
    EXPECT_EQ(px, kInk);
    // Local -14 plus the origin 13 is surface column -1.
    EXPECT_FALSE(p.read(-kOriginX - 1, 0, px)) << "off the surface";
    EXPECT_FALSE(p.read(5, 0, px)) << "outside the clip";
}

TEST(Painter, NotesTextAndBlitsInTheRecordsCoordinates) {
    // The same calls must leave the same record either way. Only the pixels may differ.
    for (bool withSurface : {true, false}) {
        SCOPED_TRACE(withSurface ? "on a surface" : "without a surface");
        gdi::Framebuffer fb = paper();
        gdi::Dc dc;
        dc.surface = withSurface ? &fb : nullptr;
        dc.originX = kOriginX;
        dc.originY = kOriginY;
        dc.clip = gdi::wholeOf(fb);
        dc.record = std::make_shared<gdi::PaintRecord>();
        gdi::Painter p(dc);
        p.text(1, 2, gdi::systemFont(), "Ohm", RGB(1, 2, 3), nullptr);
        gdi::Painter moved = p;
        moved.translate(10, 20);
        moved.clipTo({0, 0, 1, 1});  // narrowed out of sight: still noted
        moved.text(3, 4, gdi::sansSerif8Font(), "&Save", 1, RGB(4, 5, 6), nullptr);
        // Noted even with a null source, so the record does not depend on there being pixels to
        // copy.
        moved.blit(-1, 2, 30, 40, nullptr, 0, 0);
        const gdi::PaintRecord& r = *dc.record;
        ASSERT_EQ(r.text.size(), 2u);
        EXPECT_EQ(r.textOf(r.text[0]), "Ohm");
        EXPECT_EQ((std::tuple{r.text[0].x, r.text[0].y, r.text[0].color}), (std::tuple{1, 2, RGB(1, 2, 3)}));
        EXPECT_EQ(r.textOf(r.text[1]), "&Save");
        // The record counts from where the DC's painter started: 3 + 10 and 4 + 20. The surface
        // origin (13, 7) is not added.
        EXPECT_EQ((std::tuple{r.text[1].x, r.text[1].y, r.text[1].color}), (std::tuple{13, 24, RGB(4, 5, 6)}));
        ASSERT_EQ(r.blits.size(), 1u);
        // The point is moved, -1 + 10 and 2 + 20, but the size stays 30 x 40 in spite of the 1 x 1
        // clip.
        EXPECT_EQ((std::tuple{r.blits[0].x, r.blits[0].y, r.blits[0].w, r.blits[0].h}), (std::tuple{9, 22, 30, 40}));
        // The pixels come from the first text, drawn before the copy was narrowed.
        if (withSurface) EXPECT_GT(changed(fb), 0u);
        else
            EXPECT_EQ(changed(fb), 0u);
    }
}

TEST(Painter, UnderlinesTheMarkedCharacterOnly) {
    const gdi::FontFace& font = gdi::sansSerif8Font();
    gdi::Framebuffer plain = paper(), marked = paper();
    gdi::Painter(plain, 0, 0, gdi::wholeOf(plain)).text(2, 2, font, "Save", gdi::toColorRef(kInk), nullptr);
    // The extra 1 is the index of the character to underline, counted from zero, so it marks the
    // "a".
    gdi::Painter(marked, 0, 0, gdi::wholeOf(marked)).text(2, 2, font, "Save", 1, gdi::toColorRef(kInk), nullptr);
    // The marked text differs only on the underline row, under the "a".
    const int row = 2 + font.ascent + 1;
    // The text starts at x = 2, so the underline begins one "S" further on and ends, exclusive,
    // after the width of the "a".
    const int from = 2 + gdi::charWidth(font, 'S'), to = from + gdi::charWidth(font, 'a');
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Every pixel is compared, so a line too long, too thick or a row off fails as surely
            // as a missing one.
            const bool under = y == row && x >= from && x < to;
            EXPECT_EQ(marked.at(x, y), under ? kInk : plain.at(x, y)) << x << ", " << y;
        }
}

}  // namespace
