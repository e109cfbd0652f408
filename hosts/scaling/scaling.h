// How a desktop host shows the virtual screen in a window of any size: the
// largest whole scale that fits, with square pixels; in a window larger
// still, that whole-scaled image stretched by the remaining fraction with
// linear filtering, so that edges stay sharp and every pixel keeps its
// size; in a window smaller than the screen, the screen shrunk whole.
// Plain C++, shared by the hosts of Linux and Windows and tested natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/framebuffer.h"
#include "platform/geometry.h"

namespace host::scaling {

// Where the screen sits in the client area, centred, proportions kept. scale
// is the whole factor drawn first (0 when the screen is shrunk); fraction
// says that the image is stretched further, filtered, to width x height.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0, scale = 0;
    bool fraction = false;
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

// The client-area pixels that show a rectangle of the screen: its scaled
// place at a whole scale, with the neighbours its filtered pixels reach into
// at a fraction, all of the viewport when the screen is shrunk.
geom::Rect clientRectOf(const Viewport& view, const geom::Rect& screenRect, int screenWidth, int screenHeight);

// Draws a viewport with a fraction: each pixel blends the two nearest
// pixels of the whole-scaled image each way, which are one screen pixel or
// two neighbours, so that only the seams between screen pixels blend.
class FractionScaler {
public:
    // The screen's pixels: rows of pitch pixels from first.
    struct Source {
        const gdi::Pixel* first;
        size_t pitch;
        int width, height;
        const gdi::Pixel* row(int y) const { return first + size_t(y) * pitch; }
    };
    // Where the pixels go: rows of pitch pixels whose first pixel is the
    // client area's at (x, y).
    struct Target {
        uint32_t* first;
        size_t pitch;
        int x, y;
    };

    // Writes the viewport's pixels within area (client coordinates) as
    // 0x00RRGGBB XOR invert, ORed with alpha.
    void draw(const Source& screen, const Viewport& view, const geom::Rect& area, gdi::Pixel invert, uint32_t alpha,
              const Target& out);

private:
    // One pixel of the viewport along one side: the screen pixels it blends
    // and the second one's weight, in 256ths.
    struct Tap {
        int first, second;
        uint32_t weight;
    };
    static std::vector<Tap> taps(int viewSide, int screenSide, int scale);

    // A screen row blended across, from view column left on.
    struct Blended {
        int row = -1, left = 0;
        std::vector<uint32_t> pixels;
    };

    Viewport built_;
    int screenWidth_ = 0, screenHeight_ = 0;
    std::vector<Tap> columns_, rows_;
    Blended blended_[2];
    int next_ = 0;
};

}  // namespace host::scaling
