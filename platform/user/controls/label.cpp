/*
 * Handles the messages of a static text control that lets the mouse through to what lies beneath
 * and repaints when its text changes, and turns its style bits into text drawing flags.
 */
#include "platform/user/controls/label.h"

#include "platform/user/controls/control_proc.h"
#include "platform/user/windows/paint.h"

namespace user {

LRESULT labelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, void (*paint)(Window& w)) {
    Window* w = find(hwnd);
    if (!w) return 0;
    switch (message) {
        case WM_NCHITTEST:
            return HTTRANSPARENT;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_SETTEXT:
            DefWindowProc(hwnd, message, wParam, lParam);
            // Looked up again, as the window may be gone after the call above.
            if ((w = find(hwnd)) != nullptr) invalidateClient(*w, nullptr, true);
            return TRUE;
        default:
            return controlDefault(hwnd, message, wParam, lParam, paint, true);
    }
}

UINT labelTextFormat(const Window& w) {
    int kind = int(w.style & 0x0F);
    UINT format = kind == SS_CENTER ? DT_CENTER : kind == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    // Other kinds are not wrapped: SS_LEFTNOWORDWRAP gives DT_LEFT without DT_WORDBREAK.
    if (kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT) format |= DT_WORDBREAK;
    if (w.style & SS_NOPREFIX) format |= DT_NOPREFIX;
    return format;
}

}  // namespace user
