// What the Windows host works out without Windows itself: where the screen
// sits in the window, which virtual keys the platform takes, and typed
// UTF-16 joined into characters. Plain C++, so that it is tested natively.
#pragma once

#include <cstdint>

#include "platform/geometry.h"

namespace host::win32 {

// Where the screen sits in the client area, centred: scale whole pixels per
// screen pixel, or with scale 0 shrunk, proportions kept, to width x height.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0, scale = 0;
    bool operator==(const Viewport&) const = default;
};

Viewport viewportIn(int clientWidth, int clientHeight, int screenWidth, int screenHeight);

// The largest whole scale (at least 1) at which a client area of the screen
// times the scale, with frameWidth x frameHeight of frame around it, fits
// a work area.
int fittingScale(int workWidth, int workHeight, int frameWidth, int frameHeight, int screenWidth, int screenHeight);

// The screen pixel under a client-area point, clamped to the screen.
struct ScreenPoint {
    int x = 0, y = 0;
    bool operator==(const ScreenPoint&) const = default;
};
ScreenPoint screenPointAt(const Viewport& view, int clientX, int clientY, int screenWidth, int screenHeight);

// The client-area pixels that show a rectangle of the screen: all of the
// viewport when the screen is shrunk.
geom::Rect clientRectOf(const Viewport& view, const geom::Rect& screenRect);

// What part of the screen to draw for a client-area rectangle that needs
// painting, and where: at a whole scale, the screen pixels it touches and
// exactly their scaled place, so that no pixel is drawn in part; shrunk,
// all of the screen into the viewport.
struct Blit {
    geom::Rect source, target;
    bool operator==(const Blit&) const = default;
};
Blit blitFor(const Viewport& view, const geom::Rect& update, int screenWidth, int screenHeight);

// The virtual-key code the platform takes for a key Windows reports, or 0
// for one it has no use for (Caps Lock, the Windows keys, F13 and up, the
// IME's and media keys). The same set the desktop host gives on Linux.
int platformKey(unsigned virtualKey);

// Joins the UTF-16 units of typed text into characters: a surrogate pair
// arrives as two messages.
class Utf16Joiner {
public:
    // Takes the next unit. Returns the character it completes, or 0 when it
    // is the first half of a pair or a half without its partner.
    char32_t take(char16_t unit);

private:
    char16_t high_ = 0;  // the first half of a pair, waiting for the second
};

}  // namespace host::win32
