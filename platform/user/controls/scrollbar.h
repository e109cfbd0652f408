// The standard vertical scroll bar of a window with WS_VSCROLL, as Windows
// 3.1 draws it in the non-client area at the right, inside the border: two
// arrows, the track between them and a square thumb. Pressing it sends
// WM_VSCROLL to the window; the window moves the thumb with SetScrollPos.
#pragma once

#include "platform/user/windows/system.h"

namespace user {

constexpr int scrollBarWidth = 17;  // SM_CXVSCROLL

// The bar in window coordinates (0, 0 = the window's top left); empty when
// the window shows none.
geom::Rect verticalBar(const Window& w);

void paintVerticalBar(Window& w);

// The left button went down on the bar at a screen point: follows the mouse
// until the button is released, repeating the arrows and the page areas
// while they are held, dragging the thumb, and ending with SB_ENDSCROLL.
void trackVerticalBar(Window& w, POINT screen);

}  // namespace user
