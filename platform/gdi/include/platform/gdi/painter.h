// The one way to draw: a painter holds a surface, where its own (0, 0) lies
// on that surface, the clip, and the record of a window's paint, and draws
// in its own coordinates (a window's client or its whole frame, a bitmap).
// Nothing else shifts coordinates into surface pixels.
#pragma once

#include <optional>
#include <string_view>

#include "platform/gdi/font.h"
#include "platform/gdi/framebuffer.h"
#include "platform/geometry.h"
#include "win16.h"

namespace gdi {

struct Dc;
struct PaintRecord;

class Painter {
public:
    // Over a surface: local (0, 0) at surface point (originX, originY), drawing
    // only within clip (surface pixels) and within the surface.
    Painter(Framebuffer& surface, int originX, int originY, geom::Region clip);
    // Over a DC: its surface (none draws nothing), origin, clip and record.
    // The DC's clip is used where it lies until this painter narrows it, so
    // that a painter made for one call copies nothing.
    explicit Painter(const Dc& dc);
    // A painter to narrow or move without changing this one; it has the
    // clip of its own once either of them narrows.
    Painter(const Painter& o);
    Painter& operator=(const Painter&) = delete;

    // Moves local (0, 0) by (dx, dy) of the present coordinates.
    void translate(int dx, int dy) {
        originX_ += dx;
        originY_ += dy;
        recordX_ += dx;
        recordY_ += dy;
    }
    // Draws from now on only within r as well / no more within r (local).
    void clipTo(const geom::Rect& r) { ownClip().intersect(toSurface(r)); }
    void exclude(const geom::Rect& r) { ownClip().subtract(toSurface(r)); }

    void fill(const geom::Rect& r, Pixel p);
    void frame(const geom::Rect& r, Pixel p);
    void invert(const geom::Rect& r);
    void dotted(const geom::Rect& r);
    void pixel(int x, int y, Pixel p);
    // A one-pixel line from (x0, y0) up to but not including (x1, y1).
    void line(int x0, int y0, int x1, int y1, Pixel p);
    // The pixel at a local point, or nothing when it lies outside the clip.
    bool read(int x, int y, Pixel& p) const;

    // One line of text with its cell's top left at (x, y), on bg's cells when
    // given, noted in the record with the colour it was asked for.
    void text(int x, int y, const FontFace& font, std::string_view s, COLORREF color, const Pixel* bg);
    // The same with one character underlined (-1 for none).
    void text(int x, int y, const FontFace& font, std::string_view s, int underline, COLORREF color, const Pixel* bg);
    // w x h pixels of src from (sx, sy) at local (x, y), noted in the record;
    // a missing source is only noted.
    void blit(int x, int y, int w, int h, const Framebuffer* src, int sx, int sy);
    // The same from another painter's surface, (sx, sy) in its coordinates.
    void blit(int x, int y, int w, int h, const Painter& src, int sx, int sy) {
        blit(x, y, w, h, src.surface_, sx + src.originX_, sy + src.originY_);
    }

private:
    geom::Rect toSurface(const geom::Rect& r) const { return r.offset(originX_, originY_); }
    geom::Region& ownClip();

    Framebuffer* surface_;
    int originX_, originY_;
    // Made only when the painter narrows its clip or is given one: a region
    // is large to set up, and most painters draw one call within the DC's.
    std::optional<geom::Region> own_;
    const geom::Region* clip_;  // *own_, or the DC's until it is narrowed
    PaintRecord* record_ = nullptr;
    int recordX_ = 0, recordY_ = 0;  // local (0, 0) in the record's coordinates
};

}  // namespace gdi
