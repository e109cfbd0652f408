/*
 * Turns mouse and space bar input into clicks for a control that looks pressed while it is held.
 * handlePress keeps its progress in the caller's PressState and returns false for messages it does
 * not take, which pressDefault can answer. A click is reported on release, through the callback,
 * once the state has been reset.
 */
#include "platform/user/controls/press.h"

#include "platform/user/controls/control_proc.h"
#include "platform/user/windows/paint.h"
#include "platform/user/windows/window.h"
#include "windows/focus.h"

namespace user {

void setPressed(Window& w, PressState& s, bool pressed) {
    if (s.pressed == pressed) return;
    s.pressed = pressed;
    invalidateClient(w, nullptr, false);
}

bool handlePress(HWND hwnd, PressState& s, UINT message, WPARAM wParam, LPARAM lParam, void (*click)(HWND)) {
    Window* w = find(hwnd);
    if (!w) return false;
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            s.tracking = true;
            SetCapture(hwnd);
            setFocus(w);
            // The focus change may destroy the window, so it is looked up again before use.
            if ((w = find(hwnd)) != nullptr) setPressed(*w, s, true);
            return true;
        case WM_MOUSEMOVE:
            // The coordinates are signed because captured moves can lie left of or above the
            // client area: a low word of 65531 means -5.
            if (s.tracking)
                setPressed(*w, s, clientArea(*w).contains(int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))));
            return true;
        case WM_LBUTTONUP: {
            if (!s.tracking) return true;
            s.tracking = false;
            ReleaseCapture();
            // Read before setPressed clears it; it is false when the last move was outside the
            // client area, and then no click follows.
            bool wasPressed = s.pressed;
            setPressed(*w, s, false);
            if (wasPressed) click(hwnd);
            return true;
        }
        case WM_KEYDOWN:
            // A held key repeats WM_KEYDOWN; spaceDown lets only the first one through.
            if (wParam == VK_SPACE && !s.spaceDown) {
                s.spaceDown = true;
                setPressed(*w, s, true);
            }
            return true;
        case WM_KEYUP:
            if (wParam == VK_SPACE && s.spaceDown) {
                s.spaceDown = false;
                setPressed(*w, s, false);
                click(hwnd);
            }
            return true;
        case WM_KILLFOCUS:
            // With both holds dropped, a later button or key release finds nothing to finish and
            // does not click.
            s.spaceDown = false;
            if (s.tracking) {
                s.tracking = false;
                ReleaseCapture();
            }
            s.pressed = false;
            invalidateClient(*w, nullptr, false);
            return true;
        default:
            return false;
    }
}

LRESULT pressDefault(HWND hwnd, PressState& s, UINT message, WPARAM wParam, LPARAM lParam, void (*paint)(Window& w)) {
    Window* w = find(hwnd);
    if (!w) return 0;
    switch (message) {
        case BM_SETSTATE:
            setPressed(*w, s, wParam != 0);
            return 0;
        case WM_SETFOCUS:
            invalidateClient(*w, nullptr, false);
            return 0;
        case WM_SETTEXT:
            DefWindowProc(hwnd, message, wParam, lParam);
            if ((w = find(hwnd)) != nullptr) invalidateClient(*w, nullptr, false);
            return TRUE;
        default:
            return controlDefault(hwnd, message, wParam, lParam, paint, false);
    }
}

}  // namespace user
