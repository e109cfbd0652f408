// The BorShade class: BWCC's group shades, grey panels recessed into the
// dialog, and the divider dips drawn across them. Shades lie under the
// controls that stand on them, whatever their place in the template: a shade
// never paints over a sibling control, and a panel draws again the shades
// that lie on it. They take neither the mouse nor the focus.
#include <optional>

#include "platform/bwcc/bwcc.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/painter.h"
#include "platform/user/controls/label.h"
#include "platform/user/look/classic_look.h"
#include "platform/user/look/draw.h"
#include "platform/user/windows/window.h"

using namespace user;

namespace bwcc {
namespace {

// The kinds, in the low bits of the style.
constexpr int groupKind = 1;        // a recessed panel
constexpr int dipKind = 2;          // a divider, across the longer side
constexpr int verticalDipKind = 3;  // a divider, top to bottom

LRESULT CALLBACK shadeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

bool isShade(const Window& w) { return w.cls && w.cls->proc == shadeProc; }

// One shade's picture in r.
void drawShade(gdi::Painter& p, const geom::Rect& r, DWORD style, bool fill) {
    int kind = int(style & 0x0F);
    if (kind == groupKind) drawShadePanel(p, r, fill);
    else if (kind == verticalDipKind || (kind == dipKind && r.height() > r.width()))
        drawDip(p, r, true);
    else if (kind == dipKind)
        drawDip(p, r, false);
}

bool inside(const geom::Rect& inner, const geom::Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

void paint(Window& w) {
    HWND hwnd = hwndOf(&w);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    gdi::Dc* dc = gdi::findDc(HANDLE_VALUE(hdc));
    Window* parent = parentOf(w);
    if (dc && dc->surface && parent) {
        // The siblings that stand on this shade keep their pixels; the shades
        // lying on it are drawn again over it, the larger first. Siblings'
        // places are in the parent's client, the painter's in this client.
        gdi::Painter p(*dc);
        auto local = [&](const Window* s) { return s->rect.offset(-w.client.left, -w.client.top); };
        auto over = [&](const Window* s) {
            return s && s != &w && s->visible() && !geom::intersect(s->rect, w.rect).empty();
        };
        for (WORD h : parent->children)
            if (const Window* s = find(h); over(s) && !isShade(*s)) p.exclude(local(s));
        // A shade over the whole of its box frames the box and leaves the
        // box's own background, and what the box paints there, to be seen.
        bool wholeBox = inside(clientArea(*parent), w.rect);
        drawShade(p, local(&w), w.style, !wholeBox);
        // By falling area, and in child order among equals; found afresh for
        // each area rather than sorted into a list.
        auto onTop = [&](const Window* s) { return over(s) && isShade(*s) && inside(s->rect, w.rect); };
        auto area = [](const Window* s) { return long(s->rect.width()) * s->rect.height(); };
        for (std::optional<long> drawn;;) {
            std::optional<long> next;
            for (WORD h : parent->children)
                if (const Window* s = find(h); onTop(s) && (!drawn || area(s) < *drawn) && (!next || area(s) > *next))
                    next = area(s);
            if (!next) break;
            for (WORD h : parent->children)
                if (const Window* s = find(h); onTop(s) && area(s) == *next) drawShade(p, local(s), s->style, true);
            drawn = next;
        }
    }
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK shadeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return labelProc(hwnd, message, wParam, lParam, paint);
}

}  // namespace

void registerShadeClass() { registerClass("BorShade", shadeProc, 0, false); }

}  // namespace bwcc
