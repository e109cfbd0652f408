/*
 * Draws into a framebuffer from logical coordinates: a call moves its position by the origin,
 * limits itself to the region clip_ points at, and leaves the pixels to the raster functions. The
 * region is either borrowed, as from a Dc, or a private copy in own_. With a null surface nothing
 * is drawn, though text and blits still reach the record if there is one.
 */
#include "platform/gdi/painter.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "raster.h"

namespace gdi {

// clip_ takes an address inside own_, so own_ has to be declared before clip_ in the class.
Painter::Painter(Framebuffer& surface, int originX, int originY, geom::Region clip)
    : surface_(&surface), originX_(originX), originY_(originY), own_(std::in_place, std::move(clip)), clip_(&*own_) {}

// The clip and the record stay the Dc's, so the Dc must outlive the painter.
Painter::Painter(const Dc& dc)
    : surface_(dc.surface), originX_(dc.originX), originY_(dc.originY), clip_(&dc.clip), record_(dc.record.get()) {}

Painter::Painter(const Painter& o)
    : surface_(o.surface_),
      originX_(o.originX_),
      originY_(o.originY_),
      record_(o.record_),
      recordX_(o.recordX_),
      recordY_(o.recordY_) {
    // Copying the pointer alone would leave the new painter aimed at o's private region, dangling
    // once o is gone.
    if (o.own_ && o.clip_ == &*o.own_) {
        own_.emplace(*o.own_);
        clip_ = &*own_;
    } else {
        clip_ = o.clip_;
    }
}

// Copies a borrowed region on first use, so that changes to the result do not reach its owner;
// later calls return the same copy.
geom::Region& Painter::ownClip() {
    if (!own_ || clip_ != &*own_) {
        own_.emplace(*clip_);
        clip_ = &*own_;
    }
    return *own_;
}

void Painter::fill(const geom::Rect& r, Pixel p) {
    if (surface_) fillRect(*surface_, *clip_, toSurface(r), p);
}
void Painter::frame(const geom::Rect& r, Pixel p) {
    if (surface_) frameRect(*surface_, *clip_, toSurface(r), p);
}
void Painter::invert(const geom::Rect& r) {
    if (surface_) invertRect(*surface_, *clip_, toSurface(r));
}
void Painter::dotted(const geom::Rect& r) {
    if (surface_) dottedFrame(*surface_, *clip_, toSurface(r));
}
void Painter::pixel(int x, int y, Pixel p) {
    if (surface_) setPixel(*surface_, *clip_, x + originX_, y + originY_, p);
}
void Painter::line(int x0, int y0, int x1, int y1, Pixel p) {
    if (surface_) drawLine(*surface_, *clip_, x0 + originX_, y0 + originY_, x1 + originX_, y1 + originY_, p);
}

bool Painter::read(int x, int y, Pixel& p) const {
    const int sx = x + originX_, sy = y + originY_;
    // The bounds are tested before at() is reached; on false p keeps its old value.
    if (!surface_ || sx < 0 || sy < 0 || sx >= surface_->width || sy >= surface_->height || !clip_->contains(sx, sy))
        return false;
    p = surface_->at(sx, sy);
    return true;
}

void Painter::text(int x, int y, const FontFace& font, std::string_view s, COLORREF color, const Pixel* bg) {
    // The record has its own offset and does not depend on a surface.
    if (record_) record_->addText(x + recordX_, y + recordY_, color, s);
    if (surface_) drawText(*surface_, *clip_, x + originX_, y + originY_, font, s, toPixel(color), bg);
}

void Painter::text(int x, int y, const FontFace& font, std::string_view s, int underline, COLORREF color,
                   const Pixel* bg) {
    text(x, y, font, s, color, bg);
    // An index outside the text, such as -1, draws no underline. For index 2 of "File" the bar
    // starts after the width of "Fi" and is as wide as "l".
    if (underline >= 0 && underline < int(s.size())) {
        const int ux = x + textWidth(font, s.substr(0, size_t(underline)));
        const int uw = charWidth(font, static_cast<unsigned char>(s[size_t(underline)]));
        const int uy = y + font.ascent + 1;
        fill({ux, uy, ux + uw, uy + 1}, toPixel(color));
    }
}

void Painter::blit(int x, int y, int w, int h, const Framebuffer* src, int sx, int sy) {
    if (record_) record_->blits.push_back({x + recordX_, y + recordY_, w, h});
    if (surface_ && src) copyPixels(*surface_, *clip_, x + originX_, y + originY_, *src, sx, sy, w, h);
}

}  // namespace gdi
