// What push buttons and radio buttons share: a press by the mouse (down on
// the control, up over it) or by the Space key clicks the control, which is
// drawn pushed in while it is held.
#pragma once

#include "platform/user/windows/system.h"

namespace user {

struct PressState : ControlData {
    bool pressed = false;   // drawn pushed in
    bool tracking = false;  // the mouse button went down on it
    bool spaceDown = false;
};

void setPressed(Window& w, PressState& s, bool pressed);

// Handles a message of the press, calling click when the press completes;
// false for any other message.
bool handlePress(HWND hwnd, PressState& s, UINT message, WPARAM wParam, LPARAM lParam, void (*click)(HWND));

// The end of a pressable control's procedure: BM_SETSTATE pushes it in or
// lets it out; it is drawn again when it gains the focus or its text;
// everything else goes to controlDefault.
LRESULT pressDefault(HWND hwnd, PressState& s, UINT message, WPARAM wParam, LPARAM lParam, void (*paint)(Window& w));

}  // namespace user
