// What the label-like controls share (STATIC and BWCC's labels and shades):
// they take no mouse input, are statics to the dialog manager, and are drawn
// again when their text or their state changes.
#pragma once

#include "platform/user/windows/system.h"

namespace user {

LRESULT labelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, void (*paint)(Window& w));

// The DrawText flags of a text label's style: its alignment, word breaks
// for the left, centred and right kinds, and SS_NOPREFIX.
UINT labelTextFormat(const Window& w);

}  // namespace user
