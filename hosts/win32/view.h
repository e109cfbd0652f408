// What the Windows host works out without Windows itself: what GDI copies
// where the screen shows (its place, scale and fraction come from the
// hosts' shared scaling), which virtual keys the platform takes, and typed
// UTF-16 joined into characters. Plain C++, so that it is tested natively.
#pragma once

#include <cstdint>

#include "platform/geometry.h"
#include "scaling/scaling.h"

namespace host::win32 {

// What part of the screen to draw for a client-area rectangle that needs
// painting, and where: at a whole scale, the screen pixels it touches and
// exactly their scaled place, so that no pixel is drawn in part; shrunk,
// all of the screen into the viewport. With a fraction GDI copies nothing:
// the host draws the filtered pixels itself.
struct Blit {
    geom::Rect source, target;
    bool operator==(const Blit&) const = default;
};
Blit blitFor(const scaling::Viewport& view, const geom::Rect& update, int screenWidth, int screenHeight);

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
