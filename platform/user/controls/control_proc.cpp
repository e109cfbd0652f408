/*
 * Opens and closes a control's paint through ControlPaint, and supplies the font and the default
 * message handling that go with it; the BeginPaint in the constructor is matched by the EndPaint
 * in the destructor.
 */
#include "platform/user/controls/control_proc.h"

#include "platform/gdi/objects.h"
#include "platform/user/look/draw.h"
#include "platform/user/windows/paint.h"
#include "platform/user/windows/window.h"

namespace user {

ControlPaint::ControlPaint(Window& w, int ctlColorKind) : hwnd_(hwndOf(&w)) {
    hdc = BeginPaint(hwnd_, &ps_);
    LRESULT brush = 0;
    if (Window* p = parentOf(w)) brush = send(p, WM_CTLCOLOR, HANDLE_VALUE(hdc), MAKELPARAM(w.handle, ctlColorKind));
    background = brush ? WORD(brush) : sysBrush(COLOR_WINDOW);
    // The parent may have destroyed the window while answering WM_CTLCOLOR, so it is looked up
    // again; callers must check both window and dc for null.
    window = find(hwnd_);
    dc = gdi::findDc(HANDLE_VALUE(hdc));
}

ControlPaint::~ControlPaint() { EndPaint(hwnd_, &ps_); }

const gdi::FontFace& fontOf(const Window& w) {
    // A font handle that finds no object, or one without a face, falls back to the system font.
    if (const gdi::FontObject* f = gdi::objects().find<gdi::FontObject>(w.font); f && f->face) return *f->face;
    return gdi::systemFont();
}

LRESULT controlDefault(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, void (*paint)(Window& w), bool erase) {
    Window* w = find(hwnd);
    if (!w) return 0;
    switch (message) {
        case WM_ENABLE:
            invalidateClient(*w, nullptr, erase);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            paint(*w);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace user
