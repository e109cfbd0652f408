// What every control that paints all of itself shares: its paint begins by
// asking its parent for colours, it needs no erasing before a paint, is drawn
// again when it is enabled or disabled, and leaves every other message to
// DefWindowProc.
#pragma once

#include <memory>

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/user/windows/system.h"

namespace user {

// The end of such a control's procedure. erase: whether the redraw after
// WM_ENABLE also sends WM_ERASEBKGND.
LRESULT controlDefault(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, void (*paint)(Window& w), bool erase);

// The control's own state: each class keeps one type of it in Window::data,
// made on first use.
template <class State>
State& controlState(Window& w) {
    if (!w.data) w.data = std::make_unique<State>();
    return static_cast<State&>(*w.data);
}

// The face of the font the control was given by WM_SETFONT, or the system
// font when it has none.
const gdi::FontFace& fontOf(const Window& w);

// A control's paint from BeginPaint to EndPaint, which the destructor calls.
// The parent answers WM_CTLCOLOR for the control's kind first; the control is
// looked up again after that, since the answer may have destroyed it.
class ControlPaint {
public:
    ControlPaint(Window& w, int ctlColorKind);
    ~ControlPaint();
    ControlPaint(const ControlPaint&) = delete;
    ControlPaint& operator=(const ControlPaint&) = delete;

    HDC hdc;
    WORD background;  // the parent's brush, or the window colour's when it answers none
    Window* window;   // null when the control is gone
    gdi::Dc* dc;

private:
    HWND hwnd_;
    PAINTSTRUCT ps_;
};

}  // namespace user
