// Activation of top-level windows and the keyboard focus.
#pragma once

#include "platform/user/system.h"

namespace user {

void setActive(Window* w);
void setFocus(Window* w);
// The window that was active is going away or hiding: activate its owner if
// it can take it, else the highest other window that can.
void activateNext(Window& leaving);
// The enabled window a click on a disabled one brings forward: the last
// enabled popup it owns, directly or not.
Window* enabledPopupOf(Window& w);

}  // namespace user
