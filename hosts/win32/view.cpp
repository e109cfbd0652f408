/*
 * Works out painting areas, key codes and typed characters by calculation alone. An update is
 * clipped to the viewport, then mapped back to screen pixels; key codes pass unchanged or become
 * 0. Only the joiner keeps state between calls.
 */
#include "win32/view.h"

#include <algorithm>

namespace host::win32 {

Blit blitFor(const scaling::Viewport& view, const geom::Rect& update, int screenWidth, int screenHeight) {
    const geom::Rect all{0, 0, screenWidth, screenHeight};
    const geom::Rect shown = geom::Rect::ofSize(view.x, view.y, view.width, view.height);
    const geom::Rect r = geom::intersect(update, shown);
    if (r.empty() || view.fraction) return {};
    if (view.scale == 0) return {all, shown};
    // Clipping keeps the offsets from going negative, so the left edge rounds down and the right
    // edge up: with view.x 10 and scale 3, 14 to 20 gives columns 1 up to 4, drawn at 13 to 22.
    const int s = view.scale;
    // The screen pixels whose scaled squares the rectangle touches.
    const geom::Rect source{(r.left - view.x) / s, (r.top - view.y) / s, (r.right - view.x + s - 1) / s,
                            (r.bottom - view.y + s - 1) / s};
    return {source, scaling::clientRectOf(view, source, screenWidth, screenHeight)};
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
    // Cleared before the unit is judged, so a first half joins only the unit right after it: D83D
    // then DE00 gives 0x1F600.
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
