// GDI's functions as the program calls them.
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/painter.h"
#include "platform/kernel/handles.h"
#include "win16.h"

using namespace gdi;

namespace {

// Handles serve as 16-bit keys into the object and DC tables; they are never followed as pointers.
WORD value(const void* h) { return HANDLE_VALUE(h); }
Dc* dcOf(HDC h) { return findDc(value(h)); }

template <typename T>
T handleOf(WORD w) {
    return MAKE_HANDLE(T, w);
}

// A negative count means the text runs to its terminator. Null text gives 0 whatever the count, so
// strlen never sees it.
int length(LPCSTR text, int count) {
    if (!text) return 0;
    return count < 0 ? int(std::strlen(text)) : count;
}

}  // namespace

// The top byte of a COLORREF is dropped here, so the stored colour is plain red, green and blue:
// 0x02FF0000 is kept as 0x00FF0000.
HBRUSH CreateSolidBrush(COLORREF color) {
    return handleOf<HBRUSH>(objects().add(Brush{color & 0x00FFFFFF}, Owner::Program));
}

HPEN CreatePen(int style, int width, COLORREF color) {
    // Widths below 1 are stored as 1, so CreatePen(PS_SOLID, 0, c) gives a pen of width 1.
    return handleOf<HPEN>(objects().add(Pen{style, width < 1 ? 1 : width, color & 0x00FFFFFF}, Owner::Program));
}

HGDIOBJ GetStockObject(int object) { return MAKE_HANDLE(HGDIOBJ, objects().stock(object)); }

// Puts an object in the DC's slot for its kind and returns the one it replaced, so the caller can
// select that back later. An unknown DC or object changes nothing and gives null.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    Dc* dc = dcOf(hdc);
    WORD h = value(object);
    Object* o = objects().find(h);
    if (!dc || !o) return nullptr;
    WORD previous = 0;
    // The case numbers are positions in the Object variant: brush, pen, font, bitmap. Reordering
    // its alternatives would send handles to the wrong field without a compile error.
    switch (o->index()) {
        case 0:
            previous = std::exchange(dc->brush, h);
            break;
        case 1:
            previous = std::exchange(dc->pen, h);
            break;
        case 2:
            previous = std::exchange(dc->font, h);
            break;
        case 3: {
            // Only a memory DC takes a bitmap, and a bitmap sits in one DC at a time.
            auto& bitmap = std::get<Bitmap>(*o);
            // Stock bitmaps may sit in several DCs at once, since each new memory DC starts with
            // the default one; selectedInto is therefore neither checked nor set for them.
            bool stock = objects().isStock(h);
            if (!dc->memory || (!stock && bitmap.selectedInto && bitmap.selectedInto != value(hdc))) return nullptr;
            previous = std::exchange(dc->bitmap, h);
            // The old bitmap is released before the new one is marked. When a bitmap is selected
            // again into the DC that holds it, both are the same object, and the opposite order
            // would leave it marked as free.
            if (Bitmap* old = objects().find<Bitmap>(previous); old && !objects().isStock(previous))
                old->selectedInto = 0;
            if (!stock) bitmap.selectedInto = value(hdc);
            // Drawing goes straight into the bitmap's own pixels. The clip is rebuilt with it,
            // because the previous bitmap may have had another size.
            dc->surface = &bitmap.pixels;
            dc->clip = wholeOf(bitmap.pixels);
            break;
        }
        default:
            return nullptr;  // palettes go through SelectPalette
    }
    return MAKE_HANDLE(HGDIOBJ, previous);
}

// Stock objects are shared, so deleting one reports success and leaves it in place. For the rest
// the result tells whether the handle was still in the table.
BOOL DeleteObject(HGDIOBJ object) {
    WORD h = value(object);
    if (objects().isStock(h)) return TRUE;
    return objects().remove(h) ? TRUE : FALSE;
}

// Nothing is reset here; the result only says whether the handle names a live object.
BOOL UnrealizeObject(HGDIOBJ object) { return objects().find(value(object)) ? TRUE : FALSE; }

// 0x80000000 reports a bad DC. It can't be mistaken for an earlier colour set here, as those have
// their top byte cleared.
COLORREF SetBkColor(HDC hdc, COLORREF color) {
    Dc* dc = dcOf(hdc);
    return dc ? std::exchange(dc->bkColor, color & 0x00FFFFFF) : 0x80000000;
}
COLORREF GetBkColor(HDC hdc) {
    Dc* dc = dcOf(hdc);
    return dc ? dc->bkColor : 0;
}
COLORREF SetTextColor(HDC hdc, COLORREF color) {
    Dc* dc = dcOf(hdc);
    return dc ? std::exchange(dc->textColor, color & 0x00FFFFFF) : 0x80000000;
}
COLORREF GetTextColor(HDC hdc) {
    Dc* dc = dcOf(hdc);
    return dc ? dc->textColor : 0;
}
int SetBkMode(HDC hdc, int mode) {
    Dc* dc = dcOf(hdc);
    // Only the two known modes are stored. 0 means failure, and an unknown mode leaves the current
    // one in force.
    if (!dc || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    return std::exchange(dc->bkMode, mode);
}
int GetBkMode(HDC hdc) {
    Dc* dc = dcOf(hdc);
    return dc ? dc->bkMode : 0;
}

DWORD SetBrushOrg(HDC hdc, int x, int y) {
    Dc* dc = dcOf(hdc);
    if (!dc) return 0;
    POINT old = std::exchange(dc->brushOrg, POINT{x, y});
    // The old origin is packed with x in the low word and y in the high word, so (3, 2) returns
    // 0x00020003.
    return DWORD(MAKELONG(old.x, old.y));
}
DWORD GetBrushOrg(HDC hdc) {
    Dc* dc = dcOf(hdc);
    return dc ? DWORD(MAKELONG(dc->brushOrg.x, dc->brushOrg.y)) : 0;
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
    Dc* dc = dcOf(hdc);
    if (!dc || !text || count < 0) return FALSE;
    // The background colour reaches the painter as a pointer: null in transparent mode, which
    // leaves the pixels between the strokes as they were.
    const Pixel bg = toPixel(dc->bkColor);
    Painter(*dc).text(x, y, faceOf(*dc), std::string_view(text, size_t(count)), dc->textColor,
                      dc->bkMode == OPAQUE ? &bg : nullptr);
    return TRUE;
}

// Measures with the face that TextOut draws with, and packs width low and height high: 50 by 16
// gives 0x00100032. Null text has width 0 but still the font's height.
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) {
    Dc* dc = dcOf(hdc);
    if (!dc) return 0;
    const FontFace& f = faceOf(*dc);
    int w = textWidth(f, std::string_view(text ? text : "", size_t(length(text, count))));
    return DWORD(MAKELONG(w, f.height));
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC tm) {
    Dc* dc = dcOf(hdc);
    if (!dc || !tm) return FALSE;
    const FontFace& f = faceOf(*dc);
    *tm = TEXTMETRIC{};
    tm->tmHeight = f.height;
    tm->tmAscent = f.ascent;
    // Derived from the other two, so ascent and descent add up to the height: 16 high with an
    // ascent of 13 gives 3.
    tm->tmDescent = f.height - f.ascent;
    tm->tmInternalLeading = f.internalLeading;
    tm->tmExternalLeading = f.externalLeading;
    tm->tmAveCharWidth = f.avgCharWidth;
    tm->tmMaxCharWidth = f.maxCharWidth;
    tm->tmWeight = f.weight;
    tm->tmFirstChar = f.firstChar;
    tm->tmLastChar = f.lastChar;
    tm->tmDefaultChar = f.defaultChar;
    tm->tmBreakChar = f.breakChar;
    tm->tmPitchAndFamily = 0x21;  // variable pitch, swiss
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
    Dc* dc = dcOf(hdc);
    if (!dc) return 0;
    switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        case HORZRES:
            // The size is that of the surface drawn on: the framebuffer for a display DC, the
            // selected bitmap for a memory DC.
            return dc->surface ? dc->surface->width : 0;
        case VERTRES:
            return dc->surface ? dc->surface->height : 0;
        case BITSPIXEL:
            return 24;
        case PLANES:
            return 1;
        case NUMCOLORS:
            return -1;
        case SIZEPALETTE:
            return 0;
        case RASTERCAPS:
            return 0x0001 | 0x0008;  // RC_BITBLT | RC_BITMAP64
        default:
            return 0;
    }
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    Dc* dc = dcOf(hdc);
    if (!dc || !dc->surface) return FALSE;
    geom::Rect r{left, top, right, bottom};
    const Pen* pen = objects().find<Pen>(dc->pen);
    bool outline = pen && pen->style != PS_NULL;
    Painter p(*dc);
    // With an outline the fill stays one pixel inside, leaving the edge to the frame: for (0, 0,
    // 10, 10) it covers 1 to 9 each way. Under a null pen the brush takes the whole rectangle.
    fillWithBrush(p, outline ? r.inflate(-1, -1) : r, dc->brush);
    if (outline) p.frame(r, toPixel(pen->color));
    return TRUE;
}

DWORD MoveTo(HDC hdc, int x, int y) {
    Dc* dc = dcOf(hdc);
    if (!dc) return 0;
    POINT old = std::exchange(dc->position, POINT{x, y});
    return DWORD(MAKELONG(old.x, old.y));
}

BOOL LineTo(HDC hdc, int x, int y) {
    Dc* dc = dcOf(hdc);
    if (!dc || !dc->surface) return FALSE;
    const Pen* pen = objects().find<Pen>(dc->pen);
    if (pen && pen->style != PS_NULL) Painter(*dc).line(dc->position.x, dc->position.y, x, y, toPixel(pen->color));
    // The position moves even when a null pen draws nothing, so the next LineTo starts from the
    // right point.
    dc->position = {x, y};
    return TRUE;
}

// Supports four raster operations, of which only PATCOPY uses the selected brush. Any other code
// returns FALSE with no pixel touched.
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    Dc* dc = dcOf(hdc);
    if (!dc || !dc->surface) return FALSE;
    geom::Rect r{x, y, x + width, y + height};
    Painter p(*dc);
    if (rop == PATCOPY) fillWithBrush(p, r, dc->brush);
    else if (rop == DSTINVERT)
        p.invert(r);
    else if (rop == BLACKNESS)
        p.fill(r, 0);
    else if (rop == WHITENESS)
        p.fill(r, 0xFFFFFF);
    else
        return FALSE;
    return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, DWORD rop) {
    Dc* d = dcOf(dest);
    Dc* s = dcOf(source);
    // Plain copying is the one operation supported; other codes fail before anything is drawn.
    if (!d || !s || rop != SRCCOPY) return FALSE;
    Painter(*d).blit(x, y, width, height, Painter(*s), xSrc, ySrc);
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    Dc* dc = dcOf(hdc);
    if (!dc || !dc->surface) return COLORREF(-1);
    Painter(*dc).pixel(x, y, toPixel(color));
    return color & 0x00FFFFFF;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    Dc* dc = dcOf(hdc);
    if (!dc || !dc->surface) return COLORREF(-1);
    Pixel p;
    // A point the painter can't read gives -1, the same answer as a bad DC.
    return Painter(*dc).read(x, y, p) ? toColorRef(p) : COLORREF(-1);
}

HDC CreateCompatibleDC(HDC) { return MAKE_HANDLE(HDC, createMemoryDc(Owner::Program)); }

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    Dc* dc = dcOf(hdc);
    // The product is taken in 64 bits so that large sides can't overflow before the test. The
    // limit is 67,108,864 pixels: 8192 by 8192 still passes.
    if (!dc || width < 0 || height < 0 || int64_t(width) * height > (1 << 26)) return nullptr;
    Bitmap b;
    // A memory DC that still holds its monochrome default makes monochrome bitmaps.
    b.bitsPixel = dc->memory && objects().isStock(dc->bitmap) ? 1 : 24;
    // A zero side becomes 1, so the bitmap has at least one pixel.
    b.pixels = Framebuffer(std::max(width, 1), std::max(height, 1));
    return MAKE_HANDLE(HBITMAP, objects().add(std::move(b), Owner::Program));
}

BOOL DeleteDC(HDC hdc) {
    Dc* dc = dcOf(hdc);
    // Display DCs are refused here and stay alive; only a DC made as a memory DC can be deleted
    // through this call.
    if (!dc || !dc->memory) return FALSE;
    return deleteDc(value(hdc)) ? TRUE : FALSE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    Dc* dc = dcOf(hdc);
    if (!dc || !rect) return 0;
    Painter p(*dc);
    // A hollow or unknown brush paints nothing, yet the call still returns 1.
    fillWithBrush(p, {rect->left, rect->top, rect->right, rect->bottom}, value(brush));
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    Dc* dc = dcOf(hdc);
    const Brush* b = objects().find<Brush>(value(brush));
    if (!dc || !rect || !b || !dc->surface) return 0;
    Painter(*dc).frame({rect->left, rect->top, rect->right, rect->bottom}, toPixel(b->color));
    return 1;
}
