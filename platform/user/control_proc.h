// What every control that paints all of itself shares: it needs no erasing
// before a paint, is drawn again when it is enabled or disabled, and leaves
// every other message to DefWindowProc.
#pragma once

#include "platform/user/system.h"

namespace user {

// The end of such a control's procedure. erase: whether the redraw after
// WM_ENABLE also sends WM_ERASEBKGND.
LRESULT controlDefault(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, void (*paint)(Window& w),
                       bool erase);

}  // namespace user
