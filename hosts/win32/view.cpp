#include "win32/view.h"

#include <algorithm>

namespace host::win32 {

Viewport viewportIn(int clientWidth, int clientHeight, int screenWidth, int screenHeight) {
    const int w = std::max(1, clientWidth), h = std::max(1, clientHeight);
    if (w >= screenWidth && h >= screenHeight) {
        const int scale = std::min(w / screenWidth, h / screenHeight);
        const int width = screenWidth * scale, height = screenHeight * scale;
        return {(w - width) / 2, (h - height) / 2, width, height, scale};
    }
    int width = w, height = int(int64_t(screenHeight) * w / screenWidth);
    if (height > h) {
        height = h;
        width = int(int64_t(screenWidth) * h / screenHeight);
    }
    width = std::max(1, width);
    height = std::max(1, height);
    return {(w - width) / 2, (h - height) / 2, width, height, 0};
}

int fittingScale(int workWidth, int workHeight, int frameWidth, int frameHeight, int screenWidth, int screenHeight) {
    const int scale = std::min((workWidth - frameWidth) / screenWidth, (workHeight - frameHeight) / screenHeight);
    return std::max(1, scale);
}

ScreenPoint screenPointAt(const Viewport& view, int clientX, int clientY, int screenWidth, int screenHeight) {
    const int64_t dx = int64_t(clientX) - view.x, dy = int64_t(clientY) - view.y;
    auto along = [&](int64_t d, int side, int viewSide) {
        const int64_t at = view.scale > 0 ? d / view.scale : d * side / viewSide;
        return int(std::clamp<int64_t>(at, 0, side - 1));
    };
    return {along(dx, screenWidth, view.width), along(dy, screenHeight, view.height)};
}

geom::Rect clientRectOf(const Viewport& view, const geom::Rect& screenRect) {
    if (view.scale == 0) return geom::Rect::ofSize(view.x, view.y, view.width, view.height);
    const int s = view.scale;
    return {view.x + screenRect.left * s, view.y + screenRect.top * s, view.x + screenRect.right * s,
            view.y + screenRect.bottom * s};
}

Blit blitFor(const Viewport& view, const geom::Rect& update, int screenWidth, int screenHeight) {
    const geom::Rect all{0, 0, screenWidth, screenHeight};
    const geom::Rect shown = geom::Rect::ofSize(view.x, view.y, view.width, view.height);
    const geom::Rect r = geom::intersect(update, shown);
    if (r.empty()) return {};
    if (view.scale == 0) return {all, shown};
    const int s = view.scale;
    // The screen pixels whose scaled squares the rectangle touches.
    const geom::Rect source{(r.left - view.x) / s, (r.top - view.y) / s, (r.right - view.x + s - 1) / s,
                            (r.bottom - view.y + s - 1) / s};
    return {source, clientRectOf(view, source)};
}

int platformKey(unsigned vk) {
    const bool known = vk == 0x08 || vk == 0x09 || vk == 0x0C || vk == 0x0D ||    // Backspace, Tab, Clear, Enter
                       (vk >= 0x10 && vk <= 0x12) ||                              // Shift, Ctrl, Alt
                       vk == 0x1B || (vk >= 0x20 && vk <= 0x28) ||                // Escape, Space, the arrows and pages
                       vk == 0x2D || vk == 0x2E ||                                // Insert, Delete
                       (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z') ||    //
                       (vk >= 0x60 && vk <= 0x6F && vk != 0x6C) ||                // the keypad, without its separator
                       (vk >= 0x70 && vk <= 0x7B) ||                              // F1 to F12
                       (vk >= 0xBA && vk <= 0xC0) || (vk >= 0xDB && vk <= 0xDE);  // punctuation
    return known ? int(vk) : 0;
}

char32_t Utf16Joiner::take(char16_t unit) {
    const char16_t high = high_;
    high_ = 0;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        high_ = unit;
        return 0;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF)
        return high ? 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(unit) - 0xDC00) : 0;
    return unit;
}

}  // namespace host::win32
