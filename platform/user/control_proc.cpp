/*
 * Gives controls a shared last step for their window procedures: the handle is looked up afresh,
 * so a window that is gone gets 0 and neither paint nor DefWindowProc runs.
 */
#include "platform/user/control_proc.h"

#include "platform/user/paint.h"

namespace user {

LRESULT controlDefault(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, void (*paint)(Window& w),
                       bool erase) {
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
