/*
 * Creates, places, orders, shows and destroys windows, sending each the messages that go with the
 * change. A window's rect and client are kept in its parent's client coordinates, or the screen's
 * for a top-level window; screenRect and screenClient climb the parents to translate them.
 * sys().topLevels holds the top-level windows from the top down. Changes of place, order or
 * visibility only mark areas as needing paint. A message can run code that destroys the window, so
 * creation and destruction look the handle up again after sending.
 */
#include "platform/user/windows/window.h"

#include <algorithm>

#include "menus/menu.h"
#include "platform/kernel/handles.h"
#include "platform/user/windows/paint.h"
#include "windows/focus.h"
#include "windows/nonclient.h"

namespace user {

// A null window answers 0, so the result of find() can be passed straight in.
LRESULT send(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!w || !w->proc) return 0;
    return w->proc(hwndOf(w), message, wParam, lParam);
}

Window* parentOf(const Window& w) { return w.isChild() ? find(w.parent) : nullptr; }

Window* topLevelOf(Window* w) {
    while (w && w->isChild()) w = find(w->parent);
    return w;
}

geom::Rect screenRect(const Window& w) {
    geom::Rect r = w.rect;
    // A child at left 10 in a top-level window whose client starts at 104 comes out at 114.
    for (const Window* p = parentOf(w); p; p = parentOf(*p)) r = r.offset(p->client.left, p->client.top);
    return r;
}

geom::Rect screenClient(const Window& w) {
    geom::Rect c = w.client;
    for (const Window* p = parentOf(w); p; p = parentOf(*p)) c = c.offset(p->client.left, p->client.top);
    return c;
}

geom::Rect clientArea(const Window& w) { return {0, 0, w.client.width(), w.client.height()}; }

bool reallyVisible(const Window& w) {
    // The children of a minimised window are hidden with it under its icon.
    for (const Window* p = &w; p; p = parentOf(*p))
        if (!p->visible() || (p != &w && p->minimized)) return false;
    return true;
}

// Follows the chain of owners upwards, so indirect ownership counts, and a window counts as its
// own.
bool ownsOrIs(const Window& owner, const Window& w) {
    for (const Window* p = &w; p; p = find(p->owner))
        if (p == &owner) return true;
    return false;
}

void setRect(Window& w, const geom::Rect& wanted) {
    // Coordinates are 16-bit on this system: a window lies within that range,
    // its sides in order, so that sums of a few of its coordinates (a child's
    // place on the screen, a point within it) stay far inside an int.
    auto coordinate = [](int v) { return std::clamp(v, -32768, 32767); };
    geom::Rect rect{coordinate(wanted.left), coordinate(wanted.top), 0, 0};
    // Sides given in the wrong order make an empty window: left 100 and right 50 become 100 and
    // 100.
    rect.right = std::max(rect.left, coordinate(wanted.right));
    rect.bottom = std::max(rect.top, coordinate(wanted.bottom));
    w.rect = rect;
    if (w.minimized) {
        w.client = rect;
        return;
    }
    Frame f = frameOf(w);
    // A window smaller than its frame gets an empty client, not a negative one: with left 0, right
    // 6 and frames of 4, both client sides land on 4.
    w.client = {rect.left + f.left, rect.top + f.top, std::max(rect.left + f.left, rect.right - f.right),
                std::max(rect.top + f.top, rect.bottom - f.bottom)};
}

namespace {

// The area a window covered, as the windows under it see it.
void exposeWhereItWas(Window& w, const geom::Rect& oldScreen, const geom::Rect& oldParentRect) {
    if (w.isChild()) {
        if (Window* p = parentOf(w)) exposeInParent(*p, oldParentRect);
    } else {
        exposeScreen(geom::Region(oldScreen));
    }
}

}  // namespace

void moveWindow(Window& w, const geom::Rect& rect, bool repaint) {
    geom::Rect oldScreen = screenRect(w), oldRect = w.rect;
    geom::Rect oldClient = w.client;
    setRect(w, rect);
    // The new rect is already set, so exposeScreen finds a top-level window at its new place and
    // marks only what it no longer covers in the windows below.
    if (reallyVisible(w) && repaint) {
        exposeWhereItWas(w, oldScreen, oldRect);
        invalidateAll(w);
    }
    // These messages go out for hidden windows and without repaint too; WM_SIZE follows the
    // client's size, not the outer one.
    if (oldRect.left != w.rect.left || oldRect.top != w.rect.top)
        send(&w, WM_MOVE, 0, MAKELPARAM(w.client.left, w.client.top));
    if (oldClient.width() != w.client.width() || oldClient.height() != w.client.height())
        send(&w, WM_SIZE, w.minimized ? 1 : 0, MAKELPARAM(w.client.width(), w.client.height()));
}

void bringToTop(Window& w) {
    if (w.isChild()) return;
    auto& z = sys().topLevels;
    std::vector<WORD> before = z;
    // w and everything it owns rise together, the owned windows staying above it.
    std::vector<WORD> group;
    for (WORD h : z) {
        Window* t = find(h);
        if (t && ownsOrIs(w, *t)) group.push_back(h);
    }
    // The list runs from the top down, so w goes last in its group. With A, W, P in the list and P
    // owned by W, the group becomes P, W and the result P, W, A.
    std::stable_partition(group.begin(), group.end(), [&](WORD h) { return h != w.handle; });
    z.erase(std::remove_if(z.begin(), z.end(), [&](WORD h) { return std::count(group.begin(), group.end(), h); }),
            z.end());
    // Menus stay above everything else.
    auto firstOrdinary = std::find_if(z.begin(), z.end(), [](WORD h) {
        Window* t = find(h);
        return !t || !isMenuWindow(*t);
    });
    z.insert(firstOrdinary, group.begin(), group.end());
    // Raising a window that is already in place repaints nothing.
    if (z != before)
        for (WORD h : group)
            if (Window* t = find(h); t && t->visible()) invalidateAll(*t);
}

void showWindow(Window& w, bool show, bool activate) {
    if (show == w.visible()) {
        if (show && activate && !w.isChild()) setActive(&w);
        return;
    }
    if (show) {
        // The style bit is set before the message, so the procedure already sees the window as
        // visible; when hiding, the message comes first.
        w.style |= WS_VISIBLE;
        send(&w, WM_SHOWWINDOW, TRUE, 0);
        if (reallyVisible(w)) invalidateAll(w);
        if (activate && !w.isChild()) setActive(&w);
        return;
    }
    send(&w, WM_SHOWWINDOW, FALSE, 0);
    geom::Rect oldScreen = screenRect(w);
    // Read before the bit is cleared, as afterwards it would be false. The bit must then be off
    // before exposing, or the hidden window itself would take the exposed area.
    bool wasVisible = reallyVisible(w);
    w.style &= ~WS_VISIBLE;
    if (wasVisible) exposeWhereItWas(w, oldScreen, w.rect);
    Window* f = find(sys().focus);
    // Focus may sit on the window or anywhere below it; a hidden child passes it to its parent, a
    // top-level window gives it up.
    for (Window* p = f; p; p = parentOf(*p))
        if (p == &w) {
            setFocus(w.isChild() ? parentOf(w) : nullptr);
            break;
        }
    if (sys().active == w.handle) activateNext(w);
}

WORD createWindow(const CreateParams& p) {
    WindowClass* cls = findClass(p.className);
    if (!cls) return 0;
    Window* parent = find(p.parent);
    bool child = (p.style & WS_CHILD) != 0;
    if (child && !parent) return 0;
    WORD h = kernel::handles().allocate(kernel::HandleKind::Window);
    if (!h) return 0;
    auto owned = std::make_unique<Window>();
    Window& w = *owned;
    w.handle = h;
    w.cls = cls;
    w.proc = cls->proc;
    // Starts out hidden even when WS_VISIBLE was asked for: showWindow at the end would otherwise
    // take it as already shown and send and mark nothing.
    w.style = p.style & ~WS_VISIBLE;
    w.exStyle = p.exStyle;
    w.text = p.text;
    w.id = p.id;
    w.menu = p.menu;
    w.engine = p.engine;
    if (child) {
        w.parent = p.parent;
        // Added last, a new child lies under its siblings, while a new top-level window goes in at
        // the front, on top.
        parent->children.push_back(h);
    } else {
        // A child given as parent is replaced by its top-level window, so owners are top-level
        // windows.
        Window* owner = topLevelOf(parent);
        w.owner = owner ? owner->handle : 0;
        sys().topLevels.insert(sys().topLevels.begin(), h);
    }
    if (h >= sys().windows.size()) sys().windows.resize(size_t(h) + 1);
    // The window must be in the table before the first message, since calls made by its procedure
    // reach it through find().
    sys().windows[h] = std::move(owned);
    setRect(w, p.rect);

    CREATESTRUCT cs{p.createParam,    nullptr,           MAKE_HANDLE(HMENU, p.menu),
                    hwndOf(p.parent), p.rect.height(),   p.rect.width(),
                    p.rect.top,       p.rect.left,       LONG(p.style),
                    w.text.c_str(),   cls->name.c_str(), p.exStyle};
    // WM_NCCREATE may destroy the window; find(h) then gives null, send answers 0, and the last
    // line returns 0.
    if (!send(&w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        send(find(h), WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        destroyWindow(h);
        return 0;
    }
    if (Window* made = find(h); made && (p.style & WS_VISIBLE)) showWindow(*made, true, !child);
    return find(h) ? h : 0;
}

void destroyWindow(WORD handle) {
    Window* w = find(handle);
    if (!w) return;
    // Owned popups go first, then the window hides, then WM_DESTROY runs from
    // the window down through its children.
    for (WORD other : std::vector<WORD>(sys().topLevels))
        if (Window* o = find(other); o && o->owner == handle) destroyWindow(other);
    // Every step that sends messages may end in a nested destroyWindow for the same handle. That
    // call finishes the job, and this one stops as soon as the lookup fails.
    if ((w = find(handle)) == nullptr) return;
    if (w->visible()) showWindow(*w, false, false);
    if ((w = find(handle)) == nullptr) return;
    // A box that ends before it shows may have been active all the same: it
    // hands the activation on (FocusConformance, EndDialogWhileOpening).
    if (sys().active == handle) activateNext(*w);
    if ((w = find(handle)) == nullptr) return;
    send(w, WM_DESTROY, 0, 0);
    if ((w = find(handle)) == nullptr) return;
    // Walks a copy, because each destroyed child erases itself from the parent's list.
    for (WORD c : std::vector<WORD>(w->children)) destroyWindow(c);
    if ((w = find(handle)) == nullptr) return;
    send(w, WM_NCDESTROY, 0, 0);
    if ((w = find(handle)) == nullptr) return;

    // No window message is sent directly from here on; the handle is taken out of the shared state
    // that names it.
    System& s = sys();
    if (s.focus == handle) s.focus = 0;
    if (s.capture == handle) s.capture = 0;
    if (s.active == handle) s.active = 0;
    if (Window* p = parentOf(*w)) std::erase(p->children, handle);
    std::erase(s.topLevels, handle);
    std::erase_if(s.timers, [&](const Timer& t) { return t.window == handle; });
    destroyMenuOf(*w);
    // Frees the window, so whatever reads *w must come before. The handle is released last, when
    // its slot is already empty and a reuse cannot find the old window.
    s.windows[handle].reset();
    kernel::handles().release(handle);
}

}  // namespace user
