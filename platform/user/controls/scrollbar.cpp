#include "controls/scrollbar.h"

#include <algorithm>

#include "platform/gdi/painter.h"
#include "platform/user/look/classic_look.h"
#include "platform/user/windows/paint.h"
#include "platform/user/windows/window.h"
#include "windows/message.h"
#include "windows/nonclient.h"

namespace user {
namespace {

constexpr int arrowHeight = 17;        // SM_CYVSCROLL, with the black line that ends the arrow
constexpr int thumbFace = 16;          // the thumb's face between its two black lines
constexpr int firstRepeatDelay = 350;  // ms a held arrow or page area waits before it repeats
constexpr int repeatDelay = 50;

// Where the parts of a bar are, for the bar's rectangle and state.
struct Layout {
    geom::Rect bar;
    int trackTop = 0, trackBottom = 0;  // between the arrows' black lines
    int span = 0;                       // the rows the thumb's face moves over
    bool thumb = false;
    int thumbTop = 0;  // first row of the thumb's face
};

// a * b / c rounded to the nearest, for non-negative a and b and positive c.
int scaled(int a, int b, int c) { return int(((long long)a * b * 2 + c) / (2LL * c)); }

Layout layoutOf(const geom::Rect& bar, const ScrollBarState& s) {
    Layout l;
    l.bar = bar;
    int arrow = std::min(arrowHeight, bar.height() / 2);
    l.trackTop = bar.top + arrow;
    l.trackBottom = bar.bottom - arrow;
    l.span = l.trackBottom - l.trackTop - thumbFace;
    l.thumb = l.span > 0 && s.max > s.min;
    if (l.thumb) {
        int pos = std::clamp(s.dragging ? s.trackPos : s.pos, s.min, s.max);
        l.thumbTop = l.trackTop + scaled(pos - s.min, l.span, s.max - s.min);
    }
    return l;
}

Layout screenLayout(const Window& w) {
    geom::Rect r = screenRect(w);
    return layoutOf(verticalBar(w).offset(r.left, r.top), w.vscroll);
}

// The position the thumb stands for when its face starts at row thumbTop.
int positionAt(const Layout& l, const ScrollBarState& s, int thumbTop) {
    int offset = std::clamp(thumbTop - l.trackTop, 0, l.span);
    return s.min + scaled(offset, s.max - s.min, l.span);
}

// The SB_* code of the part at row y of the bar (SB_THUMBTRACK for the
// thumb), or -1 for a track without a thumb.
int partAt(const Layout& l, int y) {
    if (y < l.trackTop) return SB_LINEUP;
    if (y >= l.trackBottom) return SB_LINEDOWN;
    if (!l.thumb) return -1;
    if (y < l.thumbTop) return SB_PAGEUP;
    if (y < l.thumbTop + thumbFace) return SB_THUMBTRACK;
    return SB_PAGEDOWN;
}

void markPressed(Window& w, int part) {
    if (w.vscroll.pressed == part) return;
    w.vscroll.pressed = part;
    w.ncDirty = true;
}

bool later(uint32_t now, uint32_t due) { return int32_t(now - due) >= 0; }

// An arrow or a page area held down: its code now, and again while the
// mouse stays on it, after a first pause and then at the repeat rate.
void holdPart(WORD h, int part) {
    System& s = sys();
    auto over = [&](const Window& x) {
        Layout l = screenLayout(x);
        return l.bar.contains(s.cursor.x, s.cursor.y) && partAt(l, s.cursor.y) == part;
    };
    Window* w = find(h);
    markPressed(*w, part);
    send(w, WM_VSCROLL, WPARAM(part), 0);
    uint32_t due = s.host.now() + firstRepeatDelay;
    host::Event e;
    for (;;) {
        Window* x = find(h);
        if (!x) return;
        bool inside = over(*x);
        markPressed(*x, inside ? part : -1);
        int wait = inside ? std::max(0, int(int32_t(due - s.host.now()))) : -1;
        RawWait r = waitRawEvent(e, wait);
        if (r == RawWait::Closed || (r == RawWait::Event && e.type == host::EventType::MouseUp)) break;
        if ((x = find(h)) == nullptr) return;
        if (over(*x) && later(s.host.now(), due)) {
            send(x, WM_VSCROLL, WPARAM(part), 0);
            due = s.host.now() + repeatDelay;
        }
    }
    if (Window* x = find(h)) markPressed(*x, -1);
}

// The thumb dragged, grabbed grab rows below its top: SB_THUMBTRACK for
// each new position, SB_THUMBPOSITION where it is let go.
void dragThumb(WORD h, int grab) {
    Window* w = find(h);
    w->vscroll.dragging = true;
    w->vscroll.trackPos = w->vscroll.pos;
    w->ncDirty = true;
    host::Event e;
    while (nextRawEvent(e)) {
        if (e.type != host::EventType::MouseMove && e.type != host::EventType::MouseUp) continue;
        Window* x = find(h);
        if (!x) return;
        int pos = positionAt(screenLayout(*x), x->vscroll, e.y - grab);
        if (pos != x->vscroll.trackPos) {
            x->vscroll.trackPos = pos;
            x->ncDirty = true;
            send(x, WM_VSCROLL, SB_THUMBTRACK, MAKELPARAM(pos, 0));
        }
        if (e.type == host::EventType::MouseUp) break;
    }
    Window* x = find(h);
    if (!x) return;
    int pos = x->vscroll.trackPos;
    x->vscroll.dragging = false;
    x->ncDirty = true;
    send(x, WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(pos, 0));
}

// The bar came or went: the client area changes width.
void frameChanged(Window& w) {
    geom::Rect old = w.client;
    setRect(w, w.rect);
    invalidateAll(w);
    if (old.width() != w.client.width() || old.height() != w.client.height())
        send(&w, WM_SIZE, 0, MAKELPARAM(w.client.width(), w.client.height()));
}

}  // namespace

geom::Rect verticalBar(const Window& w) {
    if (!(w.style & WS_VSCROLL) || w.minimized) return {};
    Frame f = frameOf(w);
    int right = w.rect.width() - (f.right - scrollBarWidth);
    return {right - scrollBarWidth, f.top, right, w.rect.height() - f.bottom};
}

void paintVerticalBar(Window& w) {
    geom::Rect local = verticalBar(w);
    if (local.empty()) return;
    System& s = sys();
    const geom::Rect r = screenRect(w);
    gdi::Painter p(s.screen, r.left, r.top, visibleRegion(w, false));
    const Layout l = layoutOf(local, w.vscroll);
    drawVerticalBar(p, {l.bar, l.trackTop, l.trackBottom, l.thumb, l.thumbTop, thumbFace, w.vscroll.pressed});
}

void trackVerticalBar(Window& w, POINT at) {
    WORD h = w.handle;
    Layout l = screenLayout(w);
    if (!l.bar.contains(at.x, at.y)) return;
    int part = partAt(l, at.y);
    if (part < 0) return;
    if (part == SB_THUMBTRACK) dragThumb(h, at.y - l.thumbTop);
    else
        holdPart(h, part);
    if (Window* x = find(h)) send(x, WM_VSCROLL, SB_ENDSCROLL, 0);
}

}  // namespace user

using namespace user;

void SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
    Window* w = find(hwnd);
    if (!w || bar != SB_VERT) return;
    ScrollBarState& s = w->vscroll;
    s.min = min;
    s.max = std::max(min, max);
    s.pos = std::clamp(s.pos, s.min, s.max);
    // An empty range hides the bar, and a range shows it again.
    bool show = s.max > s.min;
    if (show != ((w->style & WS_VSCROLL) != 0)) {
        w->style ^= WS_VSCROLL;
        frameChanged(*w);
    } else if (redraw) {
        w->ncDirty = true;
    }
}

void GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
    Window* w = find(hwnd);
    bool known = w && bar == SB_VERT;
    if (min) *min = known ? w->vscroll.min : 0;
    if (max) *max = known ? w->vscroll.max : 0;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    Window* w = find(hwnd);
    if (!w || bar != SB_VERT) return 0;
    ScrollBarState& s = w->vscroll;
    int old = s.pos;
    s.pos = std::clamp(pos, s.min, s.max);
    if (redraw && s.pos != old) w->ncDirty = true;
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    Window* w = find(hwnd);
    return w && bar == SB_VERT ? w->vscroll.pos : 0;
}
