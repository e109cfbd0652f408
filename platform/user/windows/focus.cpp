#include "windows/focus.h"

#include "menus/menu.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/windows/window.h"

namespace user {
namespace {

// After the active window has had its WM_ACTIVATE: a focus left outside it
// goes to the window itself (a dialog passes it on to its saved control or
// its first tab stop); an icon takes no focus, and Windows documents that
// the keys then come to the active window as system keys (FocusConformance,
// Minimise, BoxWithoutControls).
void focusIntoActive(WORD handle) {
    System& s = sys();
    Window* now = find(handle);
    if (!now || s.active != handle) return;
    if (now->minimized) {
        setFocus(nullptr);
        return;
    }
    Window* f = find(s.focus);
    if (!f || topLevelOf(f) != now) setFocus(now);
}

}  // namespace

void setActive(Window* w, bool takeFocus) {
    System& s = sys();
    // A hidden window may be activated: SetFocus activates the top-level
    // window of its target, as Windows documents, so a dialog that sets its
    // focus while it opens is active before it shows (FocusConformance,
    // SetFocusWhileOpening).
    if (w && w->isChild()) return;
    Window* old = find(s.active);
    if (old == w) {
        if (w) bringToTop(*w);
        return;
    }
    WORD newHandle = w ? w->handle : 0;
    if (old) {
        send(old, WM_NCACTIVATE, FALSE, 0);
        send(find(s.active), WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(newHandle, 0));
    }
    s.active = newHandle;
    if (!w) {
        setFocus(nullptr);
        return;
    }
    bringToTop(*w);
    WORD oldHandle = old ? old->handle : 0;
    send(find(newHandle), WM_NCACTIVATE, TRUE, 0);
    if (Window* now = find(newHandle)) send(now, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(oldHandle, now->minimized ? 1 : 0));
    if (takeFocus) focusIntoActive(newHandle);
}

void setFocus(Window* w) {
    System& s = sys();
    if (w) {
        Window* top = topLevelOf(w);
        if (top && top->handle != s.active) {
            WORD h = w->handle;
            setActive(top, false);
            if ((w = find(h)) == nullptr) return;
        }
    }
    WORD oldHandle = s.focus;
    WORD newHandle = w ? w->handle : 0;
    if (oldHandle == newHandle) return;
    s.focus = newHandle;
    if (Window* old = find(oldHandle)) send(old, WM_KILLFOCUS, newHandle, 0);
    if (s.focus == newHandle)
        if (Window* now = find(newHandle)) send(now, WM_SETFOCUS, oldHandle, 0);
    if (s.focus == newHandle) dialogFocusChanged(find(newHandle));
}

Window* enabledPopupOf(Window& w) {
    for (WORD h : sys().topLevels) {
        Window* t = find(h);
        if (t && t != &w && t->visible() && t->enabled() && !isMenuWindow(*t) && ownsOrIs(w, *t)) return t;
    }
    return nullptr;
}

void activateNext(Window& leaving) {
    Window* owner = find(leaving.owner);
    if (owner && owner->visible() && owner->enabled() && !owner->minimized) {
        setActive(owner);
        return;
    }
    for (WORD h : sys().topLevels) {
        Window* t = find(h);
        if (t && t != &leaving && t->visible() && t->enabled() && !isMenuWindow(*t)) {
            setActive(t);
            return;
        }
    }
    setActive(nullptr);
}

void focusLeavesIcon(Window& w) {
    Window* f = find(sys().focus);
    if (!f || topLevelOf(f) != &w) return;
    if (w.dialog && f != &w) w.dialog->focusSave = f->handle;
    setFocus(nullptr);
}

void focusReturnsFromIcon(Window& w) {
    WORD h = w.handle;
    if (sys().active != h) {
        setActive(&w);
        return;
    }
    // Already active as an icon: activated again all the same, so that a
    // dialog puts its saved focus back. Which messages Windows 3.1 sends
    // here is uncertain; the control getting its focus back is what users
    // of it expect (FocusConformance, MinimiseAndRestore).
    send(&w, WM_ACTIVATE, WA_ACTIVE, 0);
    focusIntoActive(h);
}

}  // namespace user
