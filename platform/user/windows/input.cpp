// From host events to mouse and keyboard messages: which window a click or
// a keystroke goes to, activation by the mouse, disabled windows and double
// clicks.
#include <cstdlib>

#include "platform/user/windows/window.h"
#include "windows/focus.h"
#include "windows/message.h"
#include "windows/nonclient.h"

namespace user {
namespace {

// Each host event is given a target window, found from the capture, the window tree or the focus,
// and becomes a MSG at the end of s.input, which GetMessage and PeekMessage empty later. Some work
// is not queued: hit testing, activation and closing send messages at once, so window procedures
// run inside these calls. Button, Shift and Ctrl states come from the shared System, so noteEvent
// must have recorded the event before translateEvent gets it.
constexpr uint32_t doubleClickTime = 500;
constexpr int doubleClickDistance = 4;

void queueInput(WORD window, UINT message, WPARAM wParam, LPARAM lParam) {
    System& s = sys();
    s.input.push_back(MSG{hwndOf(window), message, wParam, lParam, s.lastTime, s.cursor});
}

// The first match wins, so topLevels must run from the highest window down. Disabled windows are
// returned too; mouseEvent needs them for its beep.
Window* topLevelAt(POINT p) {
    for (WORD h : sys().topLevels) {
        Window* t = find(h);
        if (t && t->visible() && screenRect(*t).contains(p.x, p.y)) return t;
    }
    return nullptr;
}

// The deepest visible child under the point that does not call itself
// transparent, with its hit-test code.
Window* childAt(Window& parent, POINT p, int& hit) {
    for (WORD h : parent.children) {
        Window* c = find(h);
        if (!c || !c->visible() || !screenRect(*c).contains(p.x, p.y)) continue;
        // The answer is cut to 16 signed bits so that 0xFFFF compares equal to HTTRANSPARENT,
        // which is -1.
        int code = int(int16_t(send(c, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y))));
        if (code == HTTRANSPARENT) continue;
        // Only a client hit looks deeper. A failed search leaves hit alone, and this child's own
        // code is then stored.
        if (code == HTCLIENT)
            if (Window* deeper = childAt(*c, p, hit)) return deeper;
        hit = code;
        return c;
    }
    return nullptr;
}

// noteEvent has already applied the event, so a left press carries MK_LBUTTON and its release does
// not.
WPARAM mouseKeys() {
    System& s = sys();
    WPARAM k = 0;
    if (s.lButtonDown) k |= MK_LBUTTON;
    if (s.rButtonDown) k |= MK_RBUTTON;
    if (s.shiftDown) k |= MK_SHIFT;
    if (s.ctrlDown) k |= MK_CONTROL;
    return k;
}

// Under capture the point may lie outside the client: with its left edge at 100, a pointer at 90
// gives -10, stored as 0xFFF6.
LPARAM clientPoint(const Window& w, POINT p) {
    geom::Rect c = screenClient(w);
    return MAKELPARAM(p.x - c.left, p.y - c.top);
}

void mouseEvent(const host::Event& e) {
    System& s = sys();
    POINT p{e.x, e.y};
    bool left = e.button == host::Button::Left;
    // For either button the codes run down, up, double click, so base + 1 is the release and base
    // + 2 the double click.
    UINT base = left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;

    // A capture skips hit testing, activation, the disabled checks and the double-click record.
    if (Window* cap = find(s.capture)) {
        UINT m = e.type == host::EventType::MouseMove   ? WM_MOUSEMOVE
                 : e.type == host::EventType::MouseDown ? base
                                                        : UINT(base + 1);
        queueInput(cap->handle, m, mouseKeys(), clientPoint(*cap, p));
        return;
    }
    Window* top = topLevelAt(p);
    if (!top) return;
    int hit = HTNOWHERE;
    Window* target = top->minimized ? nullptr : childAt(*top, p, hit);
    if (!target) {
        target = top;
        hit = int(int16_t(send(top, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y))));
    }
    // A disabled child passes its mouse input to the window it sits on.
    while (target != top && !target->enabled()) {
        target = parentOf(*target);
        // The old code described the child, so the parent gets the point as a plain client hit.
        hit = HTCLIENT;
    }

    if (e.type == host::EventType::MouseDown) {
        if (!top->enabled()) {
            // A click on a window that a modal box has disabled beeps and
            // brings that box forward.
            s.host.beep();
            if (Window* popup = enabledPopupOf(*top)) setActive(popup);
            return;
        }
        if (s.active != top->handle) setActive(top);
        if (!find(target->handle)) return;
        // Presses at 1000, 1400 and 1700 ms on one spot give single, double, single: a double
        // click cannot be the first half of another. Outside the client area the class need not
        // ask for double clicks.
        bool dbl =
            left && s.lastClickWindow == target->handle && s.lastClickHit == hit && !s.lastClickWasDouble &&
            e.time - s.lastClickTime <= doubleClickTime && std::abs(p.x - s.lastClickPoint.x) <= doubleClickDistance &&
            std::abs(p.y - s.lastClickPoint.y) <= doubleClickDistance && (hit != HTCLIENT || target->cls->doubleClicks);
        s.lastClickWasDouble = dbl;
        s.lastClickWindow = target->handle;
        s.lastClickHit = hit;
        s.lastClickTime = e.time;
        s.lastClickPoint = p;
        UINT m = dbl ? base + 2 : base;
        // The non-client codes keep the same order, so the offset from WM_LBUTTONDOWN carries
        // over. They take the hit code and screen coordinates.
        if (hit == HTCLIENT) queueInput(target->handle, m, mouseKeys(), clientPoint(*target, p));
        else
            queueInput(target->handle, m - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN, WPARAM(hit), MAKELPARAM(p.x, p.y));
        return;
    }
    // Moves and releases over a disabled top-level window are dropped without a beep.
    if (!top->enabled()) return;
    if (e.type == host::EventType::MouseUp) {
        if (hit == HTCLIENT) queueInput(target->handle, base + 1, mouseKeys(), clientPoint(*target, p));
        else
            queueInput(target->handle, base + 1 - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN, WPARAM(hit), MAKELPARAM(p.x, p.y));
        return;
    }
    if (hit == HTCLIENT) queueInput(target->handle, WM_MOUSEMOVE, mouseKeys(), clientPoint(*target, p));
    else
        queueInput(target->handle, WM_NCMOUSEMOVE, WPARAM(hit), MAKELPARAM(p.x, p.y));
}

}  // namespace

WORD windowUnderPoint(POINT p) {
    Window* top = topLevelAt(p);
    if (!top) return 0;
    int hit = HTNOWHERE;
    Window* child = top->minimized ? nullptr : childAt(*top, p, hit);
    return child ? child->handle : top->handle;
}

namespace {

// Unlike a click, the wheel over a disabled child does not climb to its parent but goes to the
// focus window, as it does where no child is hit.
Window* wheelTarget(POINT p) {
    if (Window* top = topLevelAt(p); top && top->enabled() && !top->minimized) {
        int hit = HTNOWHERE;
        Window* child = childAt(*top, p, hit);
        if (child && child->enabled()) return child;
    }
    return find(sys().focus);
}

// Repeat count 1, bit 29 for Alt, bits 30 and 31 for a release: a release with Alt held gives
// 0xE0000001.
LPARAM keyData(bool up, bool alt) {
    DWORD d = 1;
    if (alt) d |= 1u << 29;
    if (up) d |= 0xC0000000u;
    return LPARAM(d);
}

void keyEvent(const host::Event& e) {
    System& s = sys();
    bool up = e.type == host::EventType::KeyUp;
    Window* target = find(s.focus);
    bool noFocus = !target;
    if (!target) target = find(s.active);
    if (!target) return;
    if (e.key == VK_MENU) {
        if (!up) {
            s.altAlone = true;
            queueInput(target->handle, WM_SYSKEYDOWN, VK_MENU, keyData(false, true));
        } else {
            // Bit 29 is set here only if no other key went down since Alt did.
            queueInput(target->handle, WM_SYSKEYUP, VK_MENU, keyData(true, s.altAlone));
            s.altAlone = false;
        }
        return;
    }
    if (!up) s.altAlone = false;
    // Without a focus window the active one gets system keys, yet bit 29 still follows Alt alone.
    bool sysKey = e.alt || e.key == VK_F10 || noFocus;
    UINT m = up ? (sysKey ? WM_SYSKEYUP : WM_KEYUP) : (sysKey ? WM_SYSKEYDOWN : WM_KEYDOWN);
    queueInput(target->handle, m, WPARAM(e.key), keyData(up, e.alt));
}

}  // namespace

void translateEvent(const host::Event& e) {
    switch (e.type) {
        case host::EventType::MouseMove:
        case host::EventType::MouseDown:
        case host::EventType::MouseUp:
            mouseEvent(e);
            break;
        // A wheel value of -2 is sent as -240, 120 being the Windows unit for one step.
        case host::EventType::MouseWheel:
            // The wheel turns what is under the mouse, as today's desktops
            // do, if that window may take input; else the focus window.
            if (Window* w = wheelTarget({e.x, e.y}))
                queueInput(w->handle, WM_MOUSEWHEEL, WPARAM(int16_t(e.wheel * 120)), MAKELPARAM(e.x, e.y));
            break;
        case host::EventType::KeyDown:
        case host::EventType::KeyUp:
            keyEvent(e);
            break;
        // Characters have no fallback to the active window: without a focus they are dropped.
        case host::EventType::Char:
            // With Alt or Ctrl held the key itself makes the character.
            if (!e.alt && !e.ctrl)
                if (Window* f = find(sys().focus)) queueInput(f->handle, WM_CHAR, e.ch, 1);
            break;
        case host::EventType::Close:
            requestClose();
            break;
        case host::EventType::Quit:
            break;  // the message loop takes it before it gets here
    }
}

}  // namespace user
