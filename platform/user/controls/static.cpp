// The STATIC class: text, frames and rectangles. It takes no mouse input.
#include "controls/controls.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/painter.h"
#include "platform/user/controls/control_proc.h"
#include "platform/user/controls/label.h"
#include "platform/user/look/draw.h"
#include "platform/user/windows/paint.h"
#include "platform/user/windows/window.h"

namespace user {
namespace {

// Draws the control in one pass: the low style bits choose a filled rectangle, a one-colour frame
// or text. labelProc receives this function as its painting step.
void paint(Window& w) {
    ControlPaint cp(w, CTLCOLOR_STATIC);
    Window* again = cp.window;
    gdi::Dc* dc = cp.dc;
    // Everything is taken from cp only after it has been built, and nothing is drawn when it holds
    // no window, no device context or no surface.
    if (again && dc && dc->surface) {
        if (again->font) dc->font = again->font;
        gdi::Painter p(*dc);
        geom::Rect r = clientArea(*again);
        // The kind sits in the low four bits; flags above them, such as SS_NOPREFIX (0x80), drop
        // out. A style ending in 0x81 gives 1, which is SS_CENTER.
        int kind = int(again->style & 0x0F);
        switch (kind) {
            case SS_BLACKRECT:
                p.fill(r, sysPixel(COLOR_WINDOWFRAME));
                break;
            case SS_GRAYRECT:
                p.fill(r, sysPixel(COLOR_BACKGROUND));
                break;
            case SS_WHITERECT:
                p.fill(r, sysPixel(COLOR_WINDOW));
                break;
            case SS_BLACKFRAME:
                p.frame(r, sysPixel(COLOR_WINDOWFRAME));
                break;
            case SS_GRAYFRAME:
                p.frame(r, sysPixel(COLOR_BACKGROUND));
                break;
            case SS_WHITEFRAME:
                p.frame(r, sysPixel(COLOR_WINDOW));
                break;
            case SS_LEFT:
            case SS_CENTER:
            case SS_RIGHT:
            case SS_SIMPLE:
            case SS_LEFTNOWORDWRAP: {
                // Text kinds clear the whole client area with the brush from ControlPaint first,
                // so a shorter new text leaves no remains of the old one. The rectangle and frame
                // kinds ignore that brush.
                gdi::fillWithBrush(p, r, cp.background);
                // This has to follow the construction of cp and precede DrawText, so that grey
                // wins over a text colour set earlier.
                if (!again->enabled()) dc->textColor = sysColor(COLOR_GRAYTEXT);
                RECT rc{r.left, r.top, r.right, r.bottom};
                DrawText(cp.hdc, again->text.c_str(), -1, &rc, labelTextFormat(*again));
                break;
            }
            default:
                break;
        }
    }
}

LRESULT CALLBACK staticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return labelProc(hwnd, message, wParam, lParam, paint);
}

}  // namespace

void registerStaticClass() { registerClass("STATIC", staticProc, 0, false); }

}  // namespace user
