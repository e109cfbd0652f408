/*
 * Moves activation between top-level windows and the keyboard focus between windows, both kept as
 * handles in the shared System. Focusing a window activates its top-level window first, and
 * clearing the activation clears the focus too. Message handlers run between the steps and may
 * change this state, so handles are looked up again.
 */
#include "platform/user/focus.h"

#include "platform/user/dialog.h"
#include "platform/user/menu.h"
#include "platform/user/window.h"

namespace user {

void setActive(Window* w) {
    System& s = sys();
    if (w && (w->isChild() || !w->visible())) return;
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
    if (Window* now = find(newHandle))
        send(now, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(oldHandle, now->minimized ? 1 : 0));
}

void setFocus(Window* w) {
    System& s = sys();
    if (w) {
        Window* top = topLevelOf(w);
        if (top && top->handle != s.active) {
            WORD h = w->handle;
            setActive(top);
            // Activation sent messages that may have destroyed the window, so the old pointer
            // can't be used.
            if ((w = find(h)) == nullptr) return;
        }
    }
    WORD oldHandle = s.focus;
    WORD newHandle = w ? w->handle : 0;
    if (oldHandle == newHandle) return;
    s.focus = newHandle;
    if (Window* old = find(oldHandle)) send(old, WM_KILLFOCUS, newHandle, 0);
    // A WM_KILLFOCUS handler may have moved the focus on; the nested call then did its own
    // notifying, and this one stops.
    if (s.focus == newHandle)
        if (Window* now = find(newHandle)) send(now, WM_SETFOCUS, oldHandle, 0);
    if (s.focus == newHandle) dialogFocusChanged(find(newHandle));
}

Window* enabledPopupOf(Window& w) {
    // topLevels runs from the top down, so the highest match wins.
    for (WORD h : sys().topLevels) {
        Window* t = find(h);
        if (t && t != &w && t->visible() && t->enabled() && !isMenuWindow(*t) && ownsOrIs(w, *t)) return t;
    }
    return nullptr;
}

void activateNext(Window& leaving) {
    Window* owner = find(leaving.owner);
    // A minimized owner is passed over here, yet the Z-order search below can still pick it.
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

}  // namespace user
