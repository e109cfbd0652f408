#include "hosts/scaling/scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using host::scaling::FractionScaler;
using host::scaling::ScreenPoint;
using host::scaling::Viewport;

struct ViewCase {
    const char* name;
    int clientWidth, clientHeight;
    Viewport view;
};
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class WindowViewport : public testing::TestWithParam<ViewCase> {};

TEST_P(WindowViewport, CentresTheScreenAtAWholeScaleThenAFractionOrShrunk) {
    const ViewCase& c = GetParam();
    EXPECT_EQ(host::scaling::viewportIn(c.clientWidth, c.clientHeight, 640, 480), c.view);
}

const ViewCase kViews[] = {
    {"Exact", 640, 480, {0, 0, 640, 480, 1, false}},
    {"ExactTwice", 1280, 960, {0, 0, 1280, 960, 2, false}},
    {"WiderThanTwiceOnlyLetterboxes", 1300, 960, {10, 0, 1280, 960, 2, false}},
    // A pixel more each way gains nothing worth a filter.
    {"OnePixelOverStaysWhole", 641, 481, {0, 0, 640, 480, 1, false}},
    {"BetweenOneAndTwo", 900, 600, {50, 0, 800, 600, 1, true}},
    {"Laptop1366x768", 1366, 768, {171, 0, 1024, 768, 1, true}},
    {"JustShortOfScaleTwo", 1279, 960, {0, 0, 1279, 959, 1, true}},
    {"TallLimitsTheScale", 2000, 959, {361, 0, 1278, 959, 1, true}},
    {"FullHdBetweenTwoAndThree", 1920, 1080, {240, 0, 1440, 1080, 2, true}},
    {"WideThenTallFraction", 1400, 1050, {0, 0, 1400, 1050, 2, true}},
    {"HalfShrunk", 320, 240, {0, 0, 320, 240, 0, false}},
    {"ShrunkKeepsProportionsWide", 600, 300, {100, 0, 400, 300, 0, false}},
    {"ShrunkKeepsProportionsTall", 320, 400, {0, 80, 320, 240, 0, false}},
    {"OneShortEachWay", 639, 480, {0, 0, 639, 479, 0, false}},
    {"MinimizedToNothing", 0, 0, {0, 0, 1, 1, 0, false}},
};

INSTANTIATE_TEST_SUITE_P(Sizes, WindowViewport, testing::ValuesIn(kViews),
                         [](const testing::TestParamInfo<ViewCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

TEST(FittingScale, TheLargestWholeScaleWithTheFrameInsideTheWorkArea) {
    // A 1920 x 1040 work area, an 16 x 39 frame.
    EXPECT_EQ(host::scaling::fittingScale(1920, 1040, 16, 39, 640, 480), 2);
    EXPECT_EQ(host::scaling::fittingScale(2560, 1400, 16, 39, 640, 480), 2);  // 1440 + 39 would not fit
    EXPECT_EQ(host::scaling::fittingScale(2560, 1479, 16, 39, 640, 480), 3);
    EXPECT_EQ(host::scaling::fittingScale(1935, 1479, 16, 39, 640, 480), 2);  // one pixel short of 3 across
    // A 1280 x 1024 display with a title bar and no side frame holds scale 2.
    EXPECT_EQ(host::scaling::fittingScale(1280, 1024, 0, 37, 640, 480), 2);
    // A work area smaller than the screen still gives 1.
    EXPECT_EQ(host::scaling::fittingScale(640, 480, 16, 39, 640, 480), 1);
    EXPECT_EQ(host::scaling::fittingScale(800, 600, 16, 39, 1024, 768), 1);
}

TEST(ScreenPointAt, MapsThroughAWholeScale) {
    const Viewport view{130, 60, 1280, 960, 2};
    EXPECT_EQ(host::scaling::screenPointAt(view, 130, 60, 640, 480), (ScreenPoint{0, 0}));
    EXPECT_EQ(host::scaling::screenPointAt(view, 131, 61, 640, 480), (ScreenPoint{0, 0}));
    EXPECT_EQ(host::scaling::screenPointAt(view, 132, 63, 640, 480), (ScreenPoint{1, 1}));
    EXPECT_EQ(host::scaling::screenPointAt(view, 130 + 1279, 60 + 959, 640, 480), (ScreenPoint{639, 479}));
}

TEST(ScreenPointAt, ClampsPointsOutsideTheScreen) {
    const Viewport view{130, 60, 1280, 960, 2};
    // In the black border, or beyond the window while the mouse is captured.
    EXPECT_EQ(host::scaling::screenPointAt(view, 129, 59, 640, 480), (ScreenPoint{0, 0}));
    EXPECT_EQ(host::scaling::screenPointAt(view, 0, 0, 640, 480), (ScreenPoint{0, 0}));
    EXPECT_EQ(host::scaling::screenPointAt(view, -500, 300, 640, 480), (ScreenPoint{0, 120}));
    EXPECT_EQ(host::scaling::screenPointAt(view, 5000, -1, 640, 480), (ScreenPoint{639, 0}));
    EXPECT_EQ(host::scaling::screenPointAt(view, 130 + 1280, 60 + 960, 640, 480), (ScreenPoint{639, 479}));
}

TEST(ScreenPointAt, MapsThroughAShrink) {
    const Viewport view{0, 40, 320, 240, 0};
    EXPECT_EQ(host::scaling::screenPointAt(view, 90, 40 + 79, 640, 480), (ScreenPoint{180, 158}));
    EXPECT_EQ(host::scaling::screenPointAt(view, 319, 40 + 239, 640, 480), (ScreenPoint{638, 478}));
    EXPECT_EQ(host::scaling::screenPointAt(view, 319, 400, 640, 480), (ScreenPoint{638, 479}));  // below the screen
}

TEST(ScreenPointAt, MapsThroughAFraction) {
    const Viewport view = host::scaling::viewportIn(900, 600, 640, 480);  // 800 x 600 from x = 50
    EXPECT_EQ(host::scaling::screenPointAt(view, 50, 0, 640, 480), (ScreenPoint{0, 0}));
    EXPECT_EQ(host::scaling::screenPointAt(view, 450, 300, 640, 480), (ScreenPoint{320, 240}));
    EXPECT_EQ(host::scaling::screenPointAt(view, 849, 599, 640, 480), (ScreenPoint{639, 479}));
    EXPECT_EQ(host::scaling::screenPointAt(view, 20, 700, 640, 480), (ScreenPoint{0, 479}));  // in the border
}

TEST(ClientRectOf, ScalesAndPlacesTheScreensRectangle) {
    const Viewport view{130, 60, 1280, 960, 2};
    EXPECT_EQ(host::scaling::clientRectOf(view, {16, 32, 48, 64}, 640, 480), (geom::Rect{162, 124, 226, 188}));
    // Shrunk, any change repaints the whole screen.
    const Viewport shrunk{0, 40, 320, 240, 0};
    EXPECT_EQ(host::scaling::clientRectOf(shrunk, {16, 32, 48, 64}, 640, 480), (geom::Rect{0, 40, 320, 280}));
    // With a fraction, within the viewport however near its edge.
    const Viewport stretched = host::scaling::viewportIn(900, 600, 640, 480);
    EXPECT_EQ(host::scaling::clientRectOf(stretched, {0, 0, 640, 480}, 640, 480), (geom::Rect{50, 0, 850, 600}));
}

// A screen of random colours, a few of them bright lines on black, so that
// both blends of unlike neighbours and runs of one colour are drawn.
gdi::Framebuffer randomScreen(int width, int height, unsigned seed) {
    gdi::Framebuffer screen(width, height);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            screen.at(x, y) = (x / 3 + y / 2) % 5 == 0 ? gdi::Pixel(random() & 0xFFFFFF) : (y % 7 == 0 ? 0xFFFFFF : 0);
    return screen;
}

FractionScaler::Source sourceOf(const gdi::Framebuffer& screen) {
    return {screen.row(0), screen.stride(), screen.width, screen.height};
}

// The client area as the scaler draws it, black where it draws nothing.
std::vector<uint32_t> drawn(FractionScaler& scaler, const gdi::Framebuffer& screen, const Viewport& view,
                            int clientWidth, int clientHeight) {
    std::vector<uint32_t> client(size_t(clientWidth) * size_t(clientHeight), 0);
    scaler.draw(sourceOf(screen), view, {0, 0, clientWidth, clientHeight}, 0, 0,
                {client.data(), size_t(clientWidth), 0, 0});
    return client;
}

// What the view should show, worked out the long way: the screen scaled up
// by its whole factor, pixel for pixel, then sampled bilinearly at each
// view pixel's centre.
uint32_t expectedPixel(const gdi::Framebuffer& screen, const Viewport& view, int vx, int vy) {
    const int k = view.scale;
    const int wide = screen.width * k, high = screen.height * k;
    const double u = (vx + 0.5) * wide / view.width - 0.5, v = (vy + 0.5) * high / view.height - 0.5;
    auto clampTo = [](double at, int side) { return std::clamp(at, 0.0, double(side - 1)); };
    const double cu = clampTo(u, wide), cv = clampTo(v, high);
    const int u0 = int(std::floor(cu)), v0 = int(std::floor(cv));
    const int u1 = std::min(u0 + 1, wide - 1), v1 = std::min(v0 + 1, high - 1);
    const double fu = cu - u0, fv = cv - v0;
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        auto channel = [&](int su, int sv) { return double((screen.at(su / k, sv / k) >> shift) & 255u); };
        const double top = channel(u0, v0) * (1 - fu) + channel(u1, v0) * fu;
        const double bottom = channel(u0, v1) * (1 - fu) + channel(u1, v1) * fu;
        out |= uint32_t(std::lround(top * (1 - fv) + bottom * fv)) << shift;
    }
    return out;
}

int channelDifference(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift : {16, 8, 0}) most = std::max(most, std::abs(int((a >> shift) & 255u) - int((b >> shift) & 255u)));
    return most;
}

struct StretchCase {
    const char* name;
    int screenWidth, screenHeight, clientWidth, clientHeight;
};
void PrintTo(const StretchCase& c, std::ostream* os) { *os << c.name; }

class Stretch : public testing::TestWithParam<StretchCase> {};

TEST_P(Stretch, IsTheWholeScaledImageFilteredByTheFraction) {
    const StretchCase& c = GetParam();
    const gdi::Framebuffer screen = randomScreen(c.screenWidth, c.screenHeight, 7);
    const Viewport view = host::scaling::viewportIn(c.clientWidth, c.clientHeight, c.screenWidth, c.screenHeight);
    ASSERT_TRUE(view.fraction);
    FractionScaler scaler;
    const std::vector<uint32_t> client = drawn(scaler, screen, view, c.clientWidth, c.clientHeight);
    int worst = 0, unblended = 0;
    for (int y = 0; y < c.clientHeight; ++y)
        for (int x = 0; x < c.clientWidth; ++x) {
            const uint32_t got = client[size_t(y) * size_t(c.clientWidth) + size_t(x)];
            const bool inside = geom::Rect::ofSize(view.x, view.y, view.width, view.height).contains(x, y);
            if (!inside) {
                ASSERT_EQ(got, 0u) << "drawn outside the viewport at " << x << ", " << y;
                continue;
            }
            const uint32_t want = expectedPixel(screen, view, x - view.x, y - view.y);
            worst = std::max(worst, channelDifference(got, want));
            if (got ==
                screen.at((x - view.x) * c.screenWidth / view.width, (y - view.y) * c.screenHeight / view.height))
                ++unblended;
        }
    // Weights in 256ths and a rounding after each of the two blends.
    EXPECT_LE(worst, 2) << "off the reference by " << worst;
    // Sharp: at a whole scale of 2 or more most pixels are a screen pixel itself.
    if (view.scale >= 2) {
        EXPECT_GT(unblended, view.width * view.height / 2);
    }
}

const StretchCase kStretches[] = {
    {"Window900x600", 640, 480, 900, 600},   {"Laptop1366x768", 640, 480, 1366, 768}, {"FullHd", 640, 480, 1920, 1080},
    {"JustShortOfTwo", 640, 480, 1279, 960}, {"AnotherScreen", 320, 200, 1000, 700},
};

INSTANTIATE_TEST_SUITE_P(Sizes, Stretch, testing::ValuesIn(kStretches),
                         [](const testing::TestParamInfo<StretchCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// The host redraws only what a change reaches: a change of one screen pixel
// must change nothing outside the client rectangle said for it, and drawing
// just that rectangle must give what drawing everything gives.
TEST(FractionScaler, AChangeReachesOnlyItsClientRectangle) {
    gdi::Framebuffer screen = randomScreen(640, 480, 11);
    const Viewport view = host::scaling::viewportIn(1920, 1080, 640, 480);
    FractionScaler scaler;
    const std::vector<uint32_t> before = drawn(scaler, screen, view, 1920, 1080);
    for (const geom::Rect& changed : {geom::Rect{0, 0, 1, 1}, geom::Rect{300, 200, 301, 201},
                                      geom::Rect{639, 479, 640, 480}, geom::Rect{100, 50, 164, 66}}) {
        for (int y = changed.top; y < changed.bottom; ++y)
            for (int x = changed.left; x < changed.right; ++x) screen.at(x, y) ^= 0x00FFFFFF;
        const std::vector<uint32_t> after = drawn(scaler, screen, view, 1920, 1080);
        const geom::Rect reach = host::scaling::clientRectOf(view, changed, 640, 480);
        int outside = 0, inside = 0;
        for (int y = 0; y < 1080; ++y)
            for (int x = 0; x < 1920; ++x) {
                const size_t i = size_t(y) * 1920 + size_t(x);
                if (before[i] != after[i]) ++(reach.contains(x, y) ? inside : outside);
            }
        EXPECT_EQ(outside, 0) << "pixels changed outside the rectangle of " << changed.left << ", " << changed.top;
        EXPECT_GT(inside, 0);

        // Only the rectangle drawn again, into a buffer of its own size.
        std::vector<uint32_t> part(size_t(reach.width()) * size_t(reach.height()));
        scaler.draw(sourceOf(screen), view, reach, 0, 0, {part.data(), size_t(reach.width()), reach.left, reach.top});
        for (int y = reach.top; y < reach.bottom; ++y)
            for (int x = reach.left; x < reach.right; ++x)
                ASSERT_EQ(part[size_t(y - reach.top) * size_t(reach.width()) + size_t(x - reach.left)],
                          after[size_t(y) * 1920 + size_t(x)])
                    << x << ", " << y;
        for (int y = changed.top; y < changed.bottom; ++y)
            for (int x = changed.left; x < changed.right; ++x) screen.at(x, y) ^= 0x00FFFFFF;
    }
}

// The mouse and the picture agree: where one screen pixel is lit on black,
// a point on a view pixel it lights more than half each way is on it, and a
// point that is on it shows it at least half each way.
TEST(FractionScaler, ThePointerFindsThePixelItSees) {
    for (auto [w, h] : {std::pair{900, 600}, std::pair{1366, 768}, std::pair{1920, 1080}}) {
        const Viewport view = host::scaling::viewportIn(w, h, 640, 480);
        FractionScaler scaler;
        for (auto [px, py] :
             {std::pair{0, 0}, std::pair{1, 1}, std::pair{320, 240}, std::pair{517, 93}, std::pair{639, 479}}) {
            gdi::Framebuffer screen(640, 480);
            screen.at(px, py) = 0xFFFFFF;
            const std::vector<uint32_t> client = drawn(scaler, screen, view, w, h);
            int on = 0;
            for (int y = view.y; y < view.y + view.height; ++y)
                for (int x = view.x; x < view.x + view.width; ++x) {
                    const int lit = int(client[size_t(y) * size_t(w) + size_t(x)] & 255u);
                    const bool there = host::scaling::screenPointAt(view, x, y, 640, 480) == ScreenPoint{px, py};
                    if (lit > 130) {
                        ASSERT_TRUE(there) << w << "x" << h << ": " << x << ", " << y << " shows " << px << ", " << py
                                           << " at " << lit;
                    }
                    if (there) {
                        ++on;
                        ASSERT_GE(lit, 62) << w << "x" << h << ": " << x << ", " << y << " for " << px << ", " << py;
                    }
                }
            EXPECT_GT(on, 0);
        }
    }
}

}  // namespace
