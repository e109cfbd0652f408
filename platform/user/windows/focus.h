// Activation of top-level windows and the keyboard focus, in one place: the
// active window, the focus window and each dialog's saved focus, and what
// activating, minimising and restoring a window do to them.
#pragma once

#include "platform/user/windows/system.h"

namespace user {

// Activates w: the window that was active gets WM_NCACTIVATE and WM_ACTIVATE
// (a dialog saves its focused control then), w gets them in turn (a dialog
// puts the focus back on its saved control). With takeFocus, a focus that
// is not inside w afterwards goes to w itself, or nowhere while w is an
// icon. A SetFocus into an inactive window activates it without taking the
// focus, since it places the focus itself.
void setActive(Window* w, bool takeFocus = true);
// Moves the focus, activating the top-level window it goes into first.
void setFocus(Window* w);
// The window that was active is going away or hiding: activate its owner if
// it can take it, else the highest other window that can.
void activateNext(Window& leaving);
// The enabled window a click on a disabled one brings forward: the last
// enabled popup it owns, directly or not.
Window* enabledPopupOf(Window& w);
// The window is becoming an icon: the focus leaves it, and a dialog keeps
// the control that had it for its restore.
void focusLeavesIcon(Window& w);
// The window has come back from its icon: if it is active it is activated
// again, so that its saved focus comes back; otherwise it is activated.
void focusReturnsFromIcon(Window& w);

}  // namespace user
