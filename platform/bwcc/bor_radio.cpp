// The BorRadio class: BWCC's automatic radio buttons, drawn as 3-D diamonds.
// A click or Space checks the button, unchecks the other radio buttons of
// its group and tells the parent with BN_CLICKED.
#include <algorithm>
#include <vector>

#include "platform/bwcc/bwcc.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/painter.h"
#include "platform/user/controls/control_proc.h"
#include "platform/user/controls/press.h"
#include "platform/user/look/classic_look.h"
#include "platform/user/look/draw.h"
#include "platform/user/windows/paint.h"
#include "platform/user/windows/window.h"

using namespace user;

namespace bwcc {
namespace {

struct RadioState : PressState {
    bool checked = false;
};

RadioState& state(Window& w) { return controlState<RadioState>(w); }

// The diamond is 13 pixels across and down; the text starts a little right of it.
constexpr int diamondRadius = 6;
constexpr int diamondSize = 2 * diamondRadius + 1;
constexpr int textGap = 4;

void paint(Window& w) {
    ControlPaint cp(w, CTLCOLOR_STATIC);
    Window* again = cp.window;
    gdi::Dc* dc = cp.dc;
    if (again && dc && dc->surface) {
        gdi::Painter p(*dc);
        geom::Rect r = clientArea(*again);
        gdi::fillWithBrush(p, r, cp.background);
        p.clipTo(r);
        const RadioState& s = state(*again);
        // Raised, sunken while pressed or checked, with a dot when checked.
        drawDiamond(p, 0, (r.height() - diamondSize) / 2, diamondRadius, s.checked || s.pressed, s.checked);
        const gdi::FontFace& font = fontOf(*again);
        TextLayout& layout = sys().textLayout;
        const TextLine& caption = layOutCaption(again->text, layout);
        std::string_view label = layout.line(caption);
        int tx = diamondSize + textGap, ty = (r.height() - font.height) / 2;
        p.text(tx, ty, font, label, caption.underline, again->enabled() ? dc->textColor : sysColor(COLOR_GRAYTEXT),
               nullptr);
        if (sys().focus == again->handle) {
            geom::Rect f{tx - 1, ty - 1, tx + gdi::textWidth(font, label) + 1, ty + font.height + 1};
            p.dotted(geom::intersect(f, r));
        }
    }
}

void setChecked(Window& w, bool checked) {
    RadioState& s = state(w);
    if (s.checked == checked) return;
    s.checked = checked;
    invalidateClient(w, nullptr, false);
}

bool startsGroup(WORD h) {
    const Window* w = find(h);
    return w && (w->style & WS_GROUP);
}

// The other controls of w's group: from the nearest sibling with WS_GROUP at
// or before w up to the next one, in template order, as the dialog manager's
// arrow keys take a group.
std::vector<WORD> groupOthers(const Window& w) {
    const Window* p = parentOf(w);
    if (!p) return {};
    const std::vector<WORD>& kids = p->children;
    auto at = std::find(kids.begin(), kids.end(), w.handle);
    if (at == kids.end()) return {};
    auto first = at;
    while (first != kids.begin() && !startsGroup(*first)) --first;
    auto last = at + 1;
    while (last != kids.end() && !startsGroup(*last)) ++last;
    std::vector<WORD> others(first, last);
    std::erase(others, w.handle);
    return others;
}

// A click: this one checked, the group's other radio buttons unchecked, the parent told.
void clicked(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    for (WORD h : groupOthers(*w))
        if (Window* o = find(h); o && (send(o, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            send(find(h), BM_SETCHECK, 0, 0);
    if ((w = find(hwnd)) == nullptr) return;
    setChecked(*w, true);
    if (Window* p = parentOf(*w)) send(p, WM_COMMAND, WPARAM(w->id), MAKELPARAM(w->handle, BN_CLICKED));
}

LRESULT CALLBACK radioProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    if (handlePress(hwnd, state(*w), message, wParam, lParam, clicked)) return 0;
    switch (message) {
        case WM_GETDLGCODE:
            return DLGC_RADIOBUTTON | DLGC_BUTTON;
        case BM_GETCHECK:
            return state(*w).checked ? 1 : 0;
        case BM_SETCHECK:
            setChecked(*w, wParam != 0);
            return 0;
        case BM_GETSTATE: {
            const RadioState& s = state(*w);
            return (s.checked ? BST_CHECKED : BST_UNCHECKED) | (s.pressed ? BST_PUSHED : 0) |
                   (sys().focus == w->handle ? BST_FOCUS : 0);
        }
        default:
            return pressDefault(hwnd, state(*w), message, wParam, lParam, paint);
    }
}

}  // namespace

void registerRadioClass() { registerClass("BorRadio", radioProc, 0, true); }

}  // namespace bwcc
