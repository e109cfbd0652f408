// The BorStatic class: BWCC's labels, left aligned or centred, in the colours
// the parent answers. Like STATIC it takes no mouse input, and a mnemonic in
// its text brings the dialog manager to the next control.
#include "platform/bwcc/bwcc.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/painter.h"
#include "platform/user/controls/control_proc.h"
#include "platform/user/controls/label.h"
#include "platform/user/look/draw.h"
#include "platform/user/windows/paint.h"
#include "platform/user/windows/window.h"

using namespace user;

namespace bwcc {
namespace {

// Whether a grey group shade smaller than the whole box lies under the label.
bool standsOnShade(const Window& w) {
    const Window* parent = parentOf(w);
    if (!parent) return false;
    geom::Rect box = clientArea(*parent);
    for (WORD h : parent->children) {
        const Window* s = find(h);
        if (!s || s == &w || !s->cls || s->cls->name != "BorShade" || (s->style & 0x0F) != 1) continue;
        const geom::Rect& r = s->rect;
        bool holdsLabel = geom::intersect(r, w.rect) == w.rect;
        bool wholeBox = geom::intersect(r, box) == box;
        if (holdsLabel && !wholeBox) return true;
    }
    return false;
}

void paint(Window& w) {
    ControlPaint cp(w, CTLCOLOR_STATIC);
    Window* again = cp.window;
    gdi::Dc* dc = cp.dc;
    if (again && dc) {
        geom::Rect r = clientArea(*again);
        // A box that leaves its colours to the system gives the default
        // answer; a label standing on a grey shade then takes the shade's grey.
        WORD fill = cp.background;
        if (fill == sysBrush(COLOR_WINDOW) && standsOnShade(*again)) fill = sysBrush(COLOR_BTNFACE);
        gdi::Painter p(*dc);
        gdi::fillWithBrush(p, r, fill);
        if (again->font) dc->font = again->font;
        dc->bkMode = TRANSPARENT;
        if (!again->enabled()) dc->textColor = sysColor(COLOR_GRAYTEXT);
        RECT rc{r.left, r.top, r.right, r.bottom};
        DrawText(cp.hdc, again->text.c_str(), -1, &rc, labelTextFormat(*again));
    }
}

LRESULT CALLBACK staticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return labelProc(hwnd, message, wParam, lParam, paint);
}

}  // namespace

void registerStaticClass() { registerClass("BorStatic", staticProc, 0, false); }

}  // namespace bwcc
