// The BUTTON class: push buttons, as Windows 3.1 draws and drives them.
#include "controls/controls.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/painter.h"
#include "platform/user/controls/control_proc.h"
#include "platform/user/controls/press.h"
#include "platform/user/look/classic_look.h"
#include "platform/user/look/draw.h"
#include "platform/user/windows/paint.h"
#include "platform/user/windows/window.h"
#include "windows/focus.h"

namespace user {
namespace {

struct ButtonState : PressState {};

ButtonState& state(Window& w) { return controlState<ButtonState>(w); }

int kindOf(const Window& w) { return int(w.style & BS_TYPEMASK); }
bool isDefault(const Window& w) { return kindOf(w) == BS_DEFPUSHBUTTON; }

// Handed to handlePress as its callback. It takes a handle and looks the window up afresh, doing
// nothing if the window has gone or has no parent to tell.
void clicked(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    if (Window* p = parentOf(*w)) send(p, WM_COMMAND, WPARAM(w->id), MAKELPARAM(w->handle, BN_CLICKED));
}

void paint(Window& w) {
    ControlPaint cp(w, CTLCOLOR_BTN);
    // The drawing below uses cp.window in place of w, and is skipped if the window, its dc or the
    // surface is missing.
    Window* again = cp.window;
    gdi::Dc* dc = cp.dc;
    if (again && dc && dc->surface) {
        gdi::Painter p(*dc);
        geom::Rect r = clientArea(*again);
        // The face covers all but its corners; only those show the background.
        geom::Rect gaps[4];
        for (int i = 0, n = buttonFaceGaps(r, gaps); i < n; ++i) gdi::fillWithBrush(p, gaps[i], cp.background);
        const ButtonState& s = state(*again);
        drawButtonFace(p, r, isDefault(*again), s.pressed);
        const gdi::FontFace& font = fontOf(*again);
        TextLayout& layout = sys().textLayout;
        const TextLine& caption = layOutCaption(again->text, layout);
        std::string_view label = layout.line(caption);
        int tw = gdi::textWidth(font, label);
        // A pressed button's label moves one pixel right and down. In a button 80 wide, a label of
        // 30 starts at 25, or at 26 while pressed.
        int shift = s.pressed ? 1 : 0;
        int tx = (r.width() - tw) / 2 + shift, ty = (r.height() - font.height) / 2 + shift;
        // A label wider than the button gets a negative tx, and this clip keeps it off the outer
        // three pixels on each side.
        p.clipTo(r.inflate(-3, -3));
        p.text(tx, ty, font, label, caption.underline, sysColor(again->enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT),
               nullptr);
        // Built from the label's shifted position, so the frame is worked out afresh for the
        // pressed state.
        if (sys().focus == again->handle) p.dotted(buttonFocusFrame(r, {tx, ty, tx + tw, ty + font.height}));
    }
}

LRESULT CALLBACK buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    // Press handling sees each message first; the switch gets only what it did not take.
    if (handlePress(hwnd, state(*w), message, wParam, lParam, clicked)) return 0;
    switch (message) {
        case WM_GETDLGCODE:
            return DLGC_BUTTON | (isDefault(*w) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        case BM_SETSTYLE:
            // Only the type bits change, so the window's other style bits survive a switch between
            // default and ordinary button.
            w->style = (w->style & ~DWORD(BS_TYPEMASK)) | (wParam & BS_TYPEMASK);
            if (lParam) invalidateClient(*w, nullptr, false);
            return 0;
        case BM_GETSTATE:
            return (state(*w).pressed ? BST_PUSHED : 0) | (sys().focus == w->handle ? BST_FOCUS : 0);
        // Push buttons hold no check mark: asking gives 0 and setting does nothing.
        case BM_GETCHECK:
        case BM_SETCHECK:
            return 0;
        default:
            return pressDefault(hwnd, state(*w), message, wParam, lParam, paint);
    }
}

}  // namespace

void registerButtonClass() {
    registerClass("BUTTON", buttonProc, 0, true);
    // This holds only while paint fills the whole client area, so a change that leaves pixels
    // undrawn there must drop the flag.
    if (WindowClass* c = findClass("BUTTON")) c->coversItself = true;  // face and corners, all of it
}

}  // namespace user
