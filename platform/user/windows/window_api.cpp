// USER's window functions as the program calls them.
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/user/look/draw.h"
#include "platform/user/windows/paint.h"
#include "platform/user/windows/window.h"
#include "windows/focus.h"
#include "windows/icon.h"
#include "windows/nonclient.h"

using namespace user;

BOOL IsWindow(HWND hwnd) { return find(hwnd) ? TRUE : FALSE; }
BOOL IsWindowVisible(HWND hwnd) {
    // IsWindowVisible asks reallyVisible, while ShowWindow reports the earlier state from the
    // window's own visible(), so the two need not agree.
    Window* w = find(hwnd);
    return w && reallyVisible(*w) ? TRUE : FALSE;
}
BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = find(hwnd);
    return w && w->enabled() ? TRUE : FALSE;
}
BOOL IsIconic(HWND hwnd) {
    Window* w = find(hwnd);
    return w && w->minimized ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    bool wasDisabled = !w->enabled();
    // Both sides say whether the window is enabled, so a call that changes nothing returns here
    // and sends no WM_ENABLE. Enabling an enabled window, for instance, compares true with true
    // and returns FALSE, since it was not disabled.
    if (bool(enable) == !wasDisabled) return wasDisabled;
    if (enable) w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    if (!enable) {
        // A disabled window cannot keep the focus; the controls of a
        // disabled box keep theirs, for the box to save when it is
        // deactivated (FocusConformance, DisableTheFocus).
        if (sys().focus == w->handle) setFocus(nullptr);
        if (sys().capture == w->handle) sys().capture = 0;
    }
    // Sent after the style bit has changed, so a handler that calls IsWindowEnabled already sees
    // the new state. When disabling, the window's own focus and capture have been dealt with by
    // then too.
    send(w, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL ShowWindow(HWND hwnd, int show) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    // Read before the switch, because the return value is the earlier visibility, not success.
    // FALSE can therefore mean a window that was hidden as well as a handle that was not found.
    BOOL was = w->visible();
    switch (show) {
        case SW_HIDE:
            showWindow(*w, false, false);
            break;
        case SW_SHOWNA:
            showWindow(*w, true, false);
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
            showWindow(*w, true, false);
            // The handle is looked up again because the window may be gone once showWindow
            // returns; the old pointer would then dangle. In that case the minimise step is
            // skipped. SW_RESTORE does the same, but also activates.
            if (Window* x = find(hwnd)) minimize(*x);
            break;
        case SW_RESTORE:
            showWindow(*w, true, true);
            if (Window* x = find(hwnd)) restore(*x);
            break;
        default:
            // Every code not listed above shows the window, and only a top-level window is
            // activated; a child is shown without activation.
            showWindow(*w, true, !w->isChild());
            break;
    }
    return was;
}

BOOL DestroyWindow(HWND hwnd) {
    if (!find(hwnd)) return FALSE;
    destroyWindow(value(hwnd));
    return TRUE;
}

HWND GetParent(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return nullptr;
    return hwndOf(w->isChild() ? w->parent : w->owner);
}

HWND GetDesktopWindow() { return hwndOf(sys().desktop); }
HWND GetActiveWindow() { return hwndOf(sys().active); }
HWND GetFocus() { return hwndOf(sys().focus); }
HWND SetFocus(HWND hwnd) {
    HWND old = hwndOf(sys().focus);
    // A handle that is not found clears the focus, just as a null one does. The old focus has to
    // be read first, as this call changes it.
    setFocus(find(hwnd));
    return old;
}
HWND GetCapture() { return hwndOf(sys().capture); }
HWND SetCapture(HWND hwnd) {
    HWND old = hwndOf(sys().capture);
    // A handle that is not found releases the capture instead of leaving it with the previous
    // window.
    sys().capture = find(hwnd) ? value(hwnd) : 0;
    return old;
}
void ReleaseCapture() { sys().capture = 0; }

void GetWindowRect(HWND hwnd, LPRECT rect) {
    Window* w = find(hwnd);
    // On an unknown handle the caller's rectangle is left untouched, so its contents mean nothing
    // unless the window exists.
    if (!w || !rect) return;
    geom::Rect r = screenRect(*w);
    *rect = RECT{r.left, r.top, r.right, r.bottom};
}

void GetClientRect(HWND hwnd, LPRECT rect) {
    Window* w = find(hwnd);
    if (!w || !rect) return;
    *rect = RECT{0, 0, w->client.width(), w->client.height()};
}

void ClientToScreen(HWND hwnd, LPPOINT p) {
    Window* w = find(hwnd);
    if (!w || !p) return;
    // The client area's corner in screen coordinates is the offset between the two systems. With
    // that corner at (40, 60), the client point (5, 7) becomes (45, 67), and ScreenToClient
    // subtracts the same corner to get back.
    geom::Rect c = screenClient(*w);
    p->x += c.left;
    p->y += c.top;
}

void ScreenToClient(HWND hwnd, LPPOINT p) {
    Window* w = find(hwnd);
    if (!w || !p) return;
    geom::Rect c = screenClient(*w);
    p->x -= c.left;
    p->y -= c.top;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    // Positions are 16-bit on this system.
    x = int16_t(x);
    // Values beyond the 16-bit range wrap: 40000 becomes -25536. The width and height are not
    // narrowed.
    y = int16_t(y);
    geom::Rect r = w->rect;
    // The move shifts the whole rectangle, keeping its size, and the resize then builds on the
    // corner that results. A window at (10, 10, 110, 60) moved to (30, 40) with SWP_NOSIZE ends at
    // (30, 40, 130, 90).
    if (!(flags & SWP_NOMOVE)) r = r.offset(x - r.left, y - r.top);
    if (!(flags & SWP_NOSIZE)) r = geom::Rect::ofSize(r.left, r.top, cx, cy);
    if (r != w->rect) moveWindow(*w, r, !(flags & SWP_NOREDRAW));
    // Moving may end the window's life, so its pointer is fetched anew before the stacking and
    // visibility steps use it.
    if ((w = find(hwnd)) == nullptr) return FALSE;
    if (!(flags & SWP_NOZORDER) && !w->isChild() && insertAfter == HWND_TOP) bringToTop(*w);
    if (flags & SWP_SHOWWINDOW) showWindow(*w, true, !(flags & SWP_NOACTIVATE));
    // Hiding comes after showing, so when both flags are given the window ends up hidden.
    if (flags & SWP_HIDEWINDOW) showWindow(*w, false, false);
    return TRUE;
}

void MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    if (Window* w = find(hwnd)) moveWindow(*w, geom::Rect::ofSize(x, y, width, height), repaint != 0);
}

void SetWindowText(HWND hwnd, LPCSTR text) {
    // A null text is sent as an empty string, so the WM_SETTEXT handler has a string to read.
    SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int GetWindowText(HWND hwnd, LPSTR text, int max) {
    if (!text || max <= 0) return 0;
    if (!find(hwnd)) {
        // An unknown window yields an empty string, so the caller can read the buffer without
        // testing the result. The check above ensures there is room for the terminator.
        text[0] = 0;
        return 0;
    }
    // The count is capped at the largest 16-bit value, so a max of 70000 is passed as 65535.
    return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(std::min(max, 0xFFFF)), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLength(HWND hwnd) { return int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

LONG GetWindowLong(HWND hwnd, int index) {
    Window* w = find(hwnd);
    if (!w) return 0;
    if (index == GWL_STYLE) return LONG(w->style);
    return 0;
}

WORD GetWindowWord(HWND hwnd, int index) {
    Window* w = find(hwnd);
    if (!w) return 0;
    if (index == GWW_ID) return WORD(w->id);
    return 0;
}

WORD GetClassWord(HWND hwnd, int index) {
    Window* w = find(hwnd);
    if (!w || !w->cls) return 0;
    if (index == GCW_HICON) return w->cls->icon;
    return 0;
}

WORD SetClassWord(HWND hwnd, int index, WORD value) {
    Window* w = find(hwnd);
    if (!w || !w->cls || index != GCW_HICON) return 0;
    // The icon belongs to the class: every window of the class shows it when
    // minimised. A top-level window's icon is also the host window's.
    if (!w->isChild() && !w->engine)
        if (const gdi::IconImage* icon = findIcon(value)) sys().host.setIcon(icon->pixels, icon->transparent);
    // The class word changes even when findIcon has no image for the value; only the host's icon
    // then stays as it was. The previous icon is returned, so 0 can mean either a refused call or
    // a class that had no icon.
    return std::exchange(w->cls->icon, value);
}

int GetSystemMetrics(int index) {
    if (!hasSystem()) return 0;
    switch (index) {
        case SM_CXSCREEN:
            return sys().screen.width;
        case SM_CYSCREEN:
            return sys().screen.height;
        case SM_CXVSCROLL:
        case SM_CXHSCROLL:
            return 17;
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
            return 17;
        case SM_CYCAPTION:
            return captionHeight + 2;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
            return 4;
        case SM_CXFRAME:
        case SM_CYFRAME:
            return 4;
        case SM_CYMENU:
            return menuBarHeight;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR:
            return iconSize;
        case SM_CXSIZE:
        case SM_CYSIZE:
            return boxWidth;
        case SM_CXFULLSCREEN:
            return sys().screen.width;
        case SM_CYFULLSCREEN:
            // Takes off the same captionHeight + 2 that SM_CYCAPTION reports, so the two metrics
            // add up to the screen's height.
            return sys().screen.height - captionHeight - 2;
        case SM_CXMIN:
            return 100;
        case SM_CYMIN:
            return 27;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
            return 4;
        default:
            return 0;
    }
}

DWORD GetSysColor(int index) { return sysColor(index); }

void SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (rect) *rect = RECT{left, top, right, bottom};
}

BOOL PtInRect(const RECT* rect, POINT p) {
    // The left and top edges are inside, the right and bottom ones outside. A rectangle (0, 0, 10,
    // 10) holds (9, 9) but not (10, 5), and one of zero width or height holds no point.
    return rect && p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom;
}
