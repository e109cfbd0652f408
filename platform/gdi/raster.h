// Drawing primitives into a framebuffer, clipped to a region of it. These
// know nothing of device contexts or windows.
#pragma once

#include <string_view>

#include "platform/gdi/font.h"
#include "platform/gdi/framebuffer.h"
#include "platform/geometry.h"

namespace gdi {

void fillRect(Framebuffer& fb, const geom::Region& clip, const geom::Rect& r, Pixel p);
void invertRect(Framebuffer& fb, const geom::Region& clip, const geom::Rect& r);
void setPixel(Framebuffer& fb, const geom::Region& clip, int x, int y, Pixel p);
// A one-pixel line from (x0, y0) up to but not including (x1, y1).
void drawLine(Framebuffer& fb, const geom::Region& clip, int x0, int y0, int x1, int y1, Pixel p);
// A one-pixel rectangle outline just inside r.
void frameRect(Framebuffer& fb, const geom::Region& clip, const geom::Rect& r, Pixel p);
// The dotted outline that marks the focus, drawn by inverting every other pixel.
void dottedFrame(Framebuffer& fb, const geom::Region& clip, const geom::Rect& r);

// Text with its cell's top left at (x, y). With bg the cells are filled first.
void drawText(Framebuffer& fb, const geom::Region& clip, int x, int y, const FontFace& font, std::string_view text,
              Pixel fg, const Pixel* bg);

// Copies w x h pixels of src at (sx, sy) to (dx, dy) of dst; parts outside
// either framebuffer or the clip are left alone.
void copyPixels(Framebuffer& dst, const geom::Region& clip, int dx, int dy, const Framebuffer& src, int sx, int sy,
                int w, int h);

}  // namespace gdi
