#include "scaling/scaling.h"

#include <algorithm>

namespace host::scaling {

namespace {

// a and b mixed, b by weight 256ths, each channel rounded.
gdi::Pixel blend(gdi::Pixel a, gdi::Pixel b, uint32_t weight) {
    if (weight == 0) return a;
    const uint32_t keep = 256 - weight;
    const uint32_t redBlue = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight + 0x800080u) >> 8) & 0xFF00FFu;
    const uint32_t green = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight + 0x008000u) >> 8) & 0x00FF00u;
    return redBlue | green;
}

}  // namespace

Viewport viewportIn(int clientWidth, int clientHeight, int screenWidth, int screenHeight) {
    const int w = std::max(1, clientWidth), h = std::max(1, clientHeight);
    int width = w, height = int(int64_t(screenHeight) * w / screenWidth);
    if (height > h) {
        height = h;
        width = int(int64_t(screenWidth) * h / screenHeight);
    }
    width = std::max(1, width);
    height = std::max(1, height);
    const int scale = std::min(w / screenWidth, h / screenHeight);
    // A fraction only where it gains a pixel each way: stretching one side
    // alone would bend the proportions.
    if (scale >= 1 && (width == screenWidth * scale || height == screenHeight * scale)) {
        width = screenWidth * scale;
        height = screenHeight * scale;
    }
    const bool fraction = scale >= 1 && width != screenWidth * scale;
    return {(w - width) / 2, (h - height) / 2, width, height, scale, fraction};
}

int fittingScale(int workWidth, int workHeight, int frameWidth, int frameHeight, int screenWidth, int screenHeight) {
    const int scale = std::min((workWidth - frameWidth) / screenWidth, (workHeight - frameHeight) / screenHeight);
    return std::max(1, scale);
}

ScreenPoint screenPointAt(const Viewport& view, int clientX, int clientY, int screenWidth, int screenHeight) {
    // At a whole scale this is the division by the scale. With a fraction a
    // view pixel goes by its centre: the screen pixel that lights most of it.
    const int64_t half = view.fraction ? 1 : 0;
    auto along = [half](int64_t d, int side, int viewSide) {
        return int(std::clamp<int64_t>((2 * d + half) * side / (2 * int64_t(std::max(1, viewSide))), 0, side - 1));
    };
    return {along(int64_t(clientX) - view.x, screenWidth, view.width),
            along(int64_t(clientY) - view.y, screenHeight, view.height)};
}

geom::Rect clientRectOf(const Viewport& view, const geom::Rect& screenRect, int screenWidth, int screenHeight) {
    const geom::Rect shown = geom::Rect::ofSize(view.x, view.y, view.width, view.height);
    if (view.scale == 0) return shown;
    if (!view.fraction) {
        const int s = view.scale;
        return {view.x + screenRect.left * s, view.y + screenRect.top * s, view.x + screenRect.right * s,
                view.y + screenRect.bottom * s};
    }
    // A pixel of the view blends screen pixels less than one and a half of
    // them from its centre: a screen pixel's change reaches as far.
    auto first = [](int at, int side, int viewSide) { return int(int64_t(at - 1) * viewSide / side) - 1; };
    auto last = [](int at, int side, int viewSide) { return int((int64_t(at + 1) * viewSide + side - 1) / side) + 1; };
    const geom::Rect reach{view.x + first(screenRect.left, screenWidth, view.width),
                           view.y + first(screenRect.top, screenHeight, view.height),
                           view.x + last(screenRect.right, screenWidth, view.width),
                           view.y + last(screenRect.bottom, screenHeight, view.height)};
    return geom::intersect(reach, shown);
}

std::vector<FractionScaler::Tap> FractionScaler::taps(int viewSide, int screenSide, int scale) {
    // The centre of view pixel o lies at u = (o + 1/2) * scaled / viewSide - 1/2
    // in the whole-scaled image, counted here in steps of 1 / (2 viewSide).
    const int64_t scaled = int64_t(screenSide) * scale, steps = 2 * int64_t(viewSide);
    std::vector<Tap> out(size_t(std::max(0, viewSide)));
    for (int o = 0; o < viewSide; ++o) {
        const int64_t u = (2 * int64_t(o) + 1) * scaled - viewSide;
        int64_t left = 0;
        uint32_t weight = 0;
        if (u > 0) {
            left = u / steps;
            weight = uint32_t(((u % steps) * 256 + viewSide) / steps);
            if (weight == 256) {
                ++left;
                weight = 0;
            }
        }
        const int64_t right = std::min(left + 1, scaled - 1);
        left = std::min(left, scaled - 1);
        const int a = int(left / scale), b = int(right / scale);
        // Both samples inside one screen pixel: that pixel, unblended.
        out[size_t(o)] = {a, b, a == b ? 0u : weight};
    }
    return out;
}

void FractionScaler::draw(const Source& screen, const Viewport& view, const geom::Rect& area, gdi::Pixel invert,
                          uint32_t alpha, const Target& out) {
    if (!view.fraction || view.scale <= 0) return;
    if (view != built_ || screen.width != screenWidth_ || screen.height != screenHeight_) {
        columns_ = taps(view.width, screen.width, view.scale);
        rows_ = taps(view.height, screen.height, view.scale);
        built_ = view;
        screenWidth_ = screen.width;
        screenHeight_ = screen.height;
    }
    // The screen's pixels may have changed since the last draw.
    for (Blended& b : blended_) b.row = -1;
    const geom::Rect r = geom::intersect(area, geom::Rect::ofSize(view.x, view.y, view.width, view.height));
    if (r.empty()) return;
    // Rows of the screen blended across once, for every view row that
    // takes them: two kept, the last two asked for.
    const size_t width = size_t(r.width());
    auto across = [&](int screenRow) -> const uint32_t* {
        for (int i = 0; i < 2; ++i) {
            Blended& b = blended_[i];
            if (b.row == screenRow && b.left == r.left && b.pixels.size() == width) {
                next_ = i ^ 1;  // the other one goes first
                return b.pixels.data();
            }
        }
        Blended& b = blended_[next_];
        next_ ^= 1;
        b.row = screenRow;
        b.left = r.left;
        b.pixels.resize(width);
        const gdi::Pixel* from = screen.row(screenRow);
        for (int x = r.left; x < r.right; ++x) {
            const Tap& t = columns_[size_t(x - view.x)];
            b.pixels[size_t(x - r.left)] = blend(from[t.first], from[t.second], t.weight);
        }
        return b.pixels.data();
    };
    for (int y = r.top; y < r.bottom; ++y) {
        const Tap& down = rows_[size_t(y - view.y)];
        const uint32_t* upper = across(down.first);
        const uint32_t* lower = down.weight != 0 ? across(down.second) : upper;
        uint32_t* to = out.first + size_t(y - out.y) * out.pitch + size_t(r.left - out.x);
        for (size_t i = 0; i < width; ++i) to[i] = (blend(upper[i], lower[i], down.weight) ^ invert) | alpha;
    }
}

}  // namespace host::scaling
