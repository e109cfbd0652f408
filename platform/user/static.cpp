// The STATIC class: text, frames and rectangles. It takes no mouse input.
#include "platform/gdi/dc.h"
#include "platform/gdi/raster.h"
#include "platform/user/controls.h"
#include "platform/user/draw.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace user {
namespace {

// Paints one control according to the kind in its style. The parent is asked for a brush first,
// then the window and its DC are looked up and drawn on.
void paint(Window& w) {
    HWND hwnd = hwndOf(&w);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    LRESULT brush = 0;
    if (Window* p = parentOf(w)) brush = send(p, WM_CTLCOLOR, HANDLE_VALUE(hdc), MAKELPARAM(w.handle, CTLCOLOR_STATIC));
    // The parent's handler can run any code, even destroy this control, so the window is found
    // again by handle and w is not used from here on.
    Window* again = find(hwnd);
    gdi::Dc* dc = gdi::findDc(HANDLE_VALUE(hdc));
    if (again && dc && dc->surface) {
        if (again->font) dc->font = again->font;
        geom::Rect r = clientArea(*again);
        geom::Rect onScreen = gdi::toSurface(*dc, r);
        // The low four bits of the style hold the kind; the higher ones are separate flags such as
        // SS_NOPREFIX.
        int kind = int(again->style & 0x0F);
        switch (kind) {
            case SS_BLACKRECT: gdi::fillRect(*dc->surface, dc->clip, onScreen, sysPixel(COLOR_WINDOWFRAME)); break;
            case SS_GRAYRECT: gdi::fillRect(*dc->surface, dc->clip, onScreen, sysPixel(COLOR_BACKGROUND)); break;
            case SS_WHITERECT: gdi::fillRect(*dc->surface, dc->clip, onScreen, sysPixel(COLOR_WINDOW)); break;
            case SS_BLACKFRAME: gdi::frameRect(*dc->surface, dc->clip, onScreen, sysPixel(COLOR_WINDOWFRAME)); break;
            case SS_GRAYFRAME: gdi::frameRect(*dc->surface, dc->clip, onScreen, sysPixel(COLOR_BACKGROUND)); break;
            case SS_WHITEFRAME: gdi::frameRect(*dc->surface, dc->clip, onScreen, sysPixel(COLOR_WINDOW)); break;
            case SS_LEFT:
            case SS_CENTER:
            case SS_RIGHT:
            case SS_SIMPLE:
            case SS_LEFTNOWORDWRAP: {
                // A zero answer, or no parent to ask, falls back to the window colour.
                gdi::fillWithBrush(*dc, r, brush ? WORD(brush) : sysBrush(COLOR_WINDOW));
                // SS_SIMPLE and SS_LEFTNOWORDWRAP both end up as DT_LEFT without DT_WORDBREAK, so
                // their long lines are not wrapped.
                UINT format = kind == SS_CENTER ? DT_CENTER : kind == SS_RIGHT ? DT_RIGHT : DT_LEFT;
                if (kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT) format |= DT_WORDBREAK;
                if (again->style & SS_NOPREFIX) format |= DT_NOPREFIX;
                // Set after WM_CTLCOLOR, so grey wins over a text colour the parent chose for a
                // disabled control.
                if (!again->enabled()) dc->textColor = sysColor(COLOR_GRAYTEXT);
                RECT rc{r.left, r.top, r.right, r.bottom};
                DrawText(hdc, again->text.c_str(), -1, &rc, format);
                break;
            }
            default:
                break;
        }
    }
    // Outside the test above, so BeginPaint is matched even when the window or its surface is
    // gone.
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK staticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    switch (message) {
        case WM_NCHITTEST:
            // Lets the mouse through to the window underneath.
            return HTTRANSPARENT;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_SETTEXT:
            // The default handling stores the text; only then is the client area invalidated, so
            // that the repaint shows the new string.
            DefWindowProc(hwnd, message, wParam, lParam);
            if ((w = find(hwnd)) != nullptr) invalidateClient(*w, nullptr, true);
            return TRUE;
        case WM_ENABLE:
            invalidateClient(*w, nullptr, true);
            return 0;
        case WM_ERASEBKGND:
            // Claims the erase as done, since paint fills the background of the text kinds itself,
            // with the parent's brush.
            return 1;
        case WM_PAINT:
            paint(*w);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void registerStaticClass() {
    WindowClass c;
    c.name = "STATIC";
    c.proc = staticProc;
    c.background = 0;
    registerClass(std::move(c));
}

}  // namespace user
