#include "platform/user/windows/paint.h"

#include <algorithm>
#include <optional>

#include "platform/gdi/painter.h"
#include "platform/user/look/draw.h"
#include "platform/user/windows/window.h"

namespace user {
namespace {

// Top-level windows above w's top-level window, that hide what is under them.
void subtractWindowsAbove(const Window& w, geom::Region& region) {
    const Window* top = topLevelOf(const_cast<Window*>(&w));
    if (!top) return;
    for (WORD h : sys().topLevels) {
        if (h == top->handle) break;
        if (const Window* t = find(h); t && t->visible()) region.subtract(screenRect(*t));
    }
}

void listToPaint(Window& w) {
    if (w.listedToPaint) return;
    w.listedToPaint = true;
    sys().toPaint.push_back(w.handle);
}

// A parent's paint is drawn over by the children on top of it (the windows
// of a box do not clip their children); a child that is about to paint
// every pixel of itself would only hide what the parent put there. So the
// parent's erasing and painting leave out those children: of a class that
// covers itself, with no frame, and with all of their client still to paint.
void leaveToChildren(const Window& w, geom::Region& clip) {
    for (WORD h : w.children) {
        const Window* c = find(h);
        if (!c || !c->visible() || !c->cls || !c->cls->coversItself || c->client != c->rect) continue;
        geom::Region unpainted(clientArea(*c));
        unpainted.subtract(c->update);
        if (unpainted.empty()) clip.subtract(screenRect(*c));
    }
}

}  // namespace

FrameFlag& FrameFlag::operator=(bool dirty) {
    dirty_ = dirty;
    if (dirty) listToPaint(window_);
    return *this;
}

void invalidateClient(Window& w, const geom::Region* area, bool erase) {
    if (!reallyVisible(w) && w.handle != sys().desktop) return;
    geom::Region a = area ? *area : geom::Region(clientArea(w));
    a.intersect(clientArea(w));
    if (a.empty()) return;
    w.update.unite(a);
    listToPaint(w);
    w.erase = w.erase || erase;
    for (WORD h : w.children) {
        Window* c = find(h);
        if (!c || !c->visible()) continue;
        geom::Region part = a;
        part.intersect(c->rect);
        if (part.empty()) continue;
        geom::Region inClient = part;
        inClient.subtract(c->client);
        if (!inClient.empty()) c->ncDirty = true;
        part.offset(-c->client.left, -c->client.top);
        invalidateClient(*c, &part, erase);
    }
}

void invalidateAll(Window& w) {
    if (!reallyVisible(w)) return;
    w.ncDirty = true;
    invalidateClient(w, nullptr, true);
}

void exposeScreen(const geom::Region& area) {
    geom::Region remaining = area;
    for (WORD h : sys().topLevels) {
        Window* t = find(h);
        if (!t || !t->visible() || remaining.empty()) continue;
        geom::Rect r = screenRect(*t);
        geom::Region part = remaining;
        part.intersect(r);
        if (part.empty()) continue;
        geom::Region outside = part;
        outside.subtract(t->client);
        if (!outside.empty()) t->ncDirty = true;
        part.intersect(t->client);
        part.offset(-t->client.left, -t->client.top);
        invalidateClient(*t, &part, true);
        remaining.subtract(r);
    }
    if (Window* d = find(sys().desktop)) invalidateClient(*d, &remaining, true);
}

void exposeInParent(Window& parent, const geom::Rect& area) {
    geom::Region r(area);
    invalidateClient(parent, &r, true);
}

geom::Region visibleRegion(const Window& w, bool clientOnly) {
    geom::Rect r = clientOnly ? screenClient(w) : screenRect(w);
    for (const Window* p = parentOf(w); p; p = parentOf(*p)) r = geom::intersect(r, screenClient(*p));
    geom::Region v(r);
    if (!clientOnly && !w.minimized) v.subtract(screenClient(w));
    if (w.handle != sys().desktop) subtractWindowsAbove(w, v);
    else
        for (WORD h : sys().topLevels)
            if (const Window* t = find(h); t && t->visible()) v.subtract(screenRect(*t));
    if (w.style & WS_CLIPCHILDREN)
        for (WORD h : w.children)
            if (const Window* c = find(h); c && c->visible()) v.subtract(screenRect(*c));
    if ((w.style & WS_CLIPSIBLINGS) && w.isChild())
        if (const Window* p = parentOf(w))
            for (WORD h : p->children) {
                if (h == w.handle) break;
                if (const Window* s = find(h); s && s->visible()) v.subtract(screenRect(*s));
            }
    return v;
}

namespace {

bool needsPaint(const Window& w) { return w.ncDirty || !w.update.empty(); }

// Where a window comes in the order of painting: its top-level window's
// place counted from the bottom of the Z order, then its place among its
// siblings at each level down. Null when it is not painted now: it or an
// ancestor is hidden, an ancestor is minimised, or it is not on the screen.
struct PaintPlace {
    int fromBottom = 0;
    int depth = 0;
    int path[8] = {};  // sibling indices from the top-level window down; deeper trees compare by their first eight
};

std::optional<PaintPlace> paintPlace(const Window& w) {
    int reversed[8];
    int depth = 0;
    const Window* c = &w;
    while (c->isChild()) {
        const Window* p = parentOf(*c);
        if (!p || !c->visible() || p->minimized) return std::nullopt;
        const auto at = std::find(p->children.begin(), p->children.end(), c->handle);
        if (at == p->children.end()) return std::nullopt;
        if (depth < 8) reversed[depth] = int(at - p->children.begin());
        ++depth;
        c = p;
    }
    if (!c->visible()) return std::nullopt;
    const std::vector<WORD>& tops = sys().topLevels;
    const auto at = std::find(tops.begin(), tops.end(), c->handle);
    if (at == tops.end()) return std::nullopt;
    PaintPlace place;
    place.fromBottom = int(tops.end() - at);
    place.depth = depth;
    for (int i = 0; i < std::min(depth, 8); ++i) place.path[i] = reversed[std::min(depth, 8) - 1 - i];
    return place;
}

// Lower windows first; within one top-level window, a parent before its
// children and a child before the siblings after it (those under it).
bool paintsBefore(const PaintPlace& a, const PaintPlace& b) {
    if (a.fromBottom != b.fromBottom) return a.fromBottom < b.fromBottom;
    const int common = std::min({a.depth, b.depth, 8});
    for (int i = 0; i < common; ++i)
        if (a.path[i] != b.path[i]) return a.path[i] < b.path[i];
    return a.depth < b.depth;
}

}  // namespace

Window* nextToPaint() {
    System& s = sys();
    // Windows painted, validated or destroyed since they were listed leave the list.
    std::erase_if(s.toPaint, [](WORD h) {
        Window* w = find(h);
        if (w && needsPaint(*w)) return false;
        if (w) w->listedToPaint = false;
        return true;
    });
    if (Window* d = find(s.desktop); d && needsPaint(*d)) return d;
    Window* best = nullptr;
    PaintPlace bestPlace;
    for (WORD h : s.toPaint) {
        Window* w = find(h);
        if (!w || w->handle == s.desktop) continue;
        const std::optional<PaintPlace> place = paintPlace(*w);
        if (place && (!best || paintsBefore(*place, bestPlace))) {
            best = w;
            bestPlace = *place;
        }
    }
    return best;
}

namespace {

// A minimised window with a class icon is drawn by the system as that icon
// on the desktop's colour; its procedure is not asked to paint.
void paintIcon(Window& w) {
    w.ncDirty = false;
    geom::Region area = std::move(w.update);
    w.update.clear();
    w.erase = false;
    WORD dc = makeClientDc(w, gdi::Owner::Platform, &area, false);
    if (gdi::Dc* d = gdi::findDc(dc)) {
        gdi::Painter p(*d);
        gdi::fillWithBrush(p, clientArea(w), sysBrush(COLOR_BACKGROUND));
        DrawIcon(MAKE_HANDLE(HDC, dc), 0, 0, MAKE_HANDLE(HICON, w.cls->icon));
    }
    gdi::deleteDc(dc);
}

}  // namespace

void paintOne(Window& w) {
    WORD h = w.handle;
    if (w.minimized && w.cls && w.cls->icon) {
        paintIcon(w);
        return;
    }
    if (w.ncDirty) {
        w.ncDirty = false;
        send(&w, WM_NCPAINT, 0, 0);
    }
    Window* again = find(h);
    if (!again || again->update.empty()) return;
    int before = sys().beginPaintCount;
    send(again, WM_PAINT, 0, 0);
    // A window procedure that neither paints nor validates would be asked
    // again forever; Windows' default handling validates, and so do we.
    if (sys().beginPaintCount == before)
        if (Window* still = find(h)) {
            still->update.clear();
            still->erase = false;
        }
}

WORD makeClientDc(Window& w, gdi::Owner owner, const geom::Region* limit, bool record) {
    geom::Rect c = screenClient(w);
    geom::Region clip = visibleRegion(w, true);
    if (limit) {
        geom::Region l = *limit;
        l.offset(c.left, c.top);
        clip.intersect(l);
    }
    std::shared_ptr<gdi::PaintRecord> rec;
    if (record) {
        // The window's two records take turns, so that each paint has a record
        // of its own without making one; a record a DC still holds is not reused.
        if (w.spareRecord && w.spareRecord.use_count() == 1) w.spareRecord->clear();
        else
            w.spareRecord = std::make_shared<gdi::PaintRecord>();
        std::swap(w.lastPaint, w.spareRecord);
        ++w.paintsRecorded;
        rec = w.lastPaint;
    }
    return gdi::createDisplayDc(sys().screen, c.left, c.top, clip, owner, std::move(rec));
}

}  // namespace user

using namespace user;

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    Window* w = find(hwnd);
    if (!w || !ps) return nullptr;
    ++sys().beginPaintCount;
    geom::Region area = std::move(w->update);
    w->update.clear();
    bool erase = w->erase;
    w->erase = false;
    // The dump shows the paints of top-level windows only; a child's, a
    // control's above all, is drawn without noting it.
    WORD dc = makeClientDc(*w, gdi::Owner::Program, &area, !w->isChild());
    if (gdi::Dc* d = gdi::findDc(dc)) leaveToChildren(*w, d->clip);
    *ps = PAINTSTRUCT{};
    ps->hdc = MAKE_HANDLE(HDC, dc);
    geom::Rect b = area.bounds();
    ps->rcPaint = {b.left, b.top, b.right, b.bottom};
    ps->fErase = TRUE;
    if (erase && send(w, WM_ERASEBKGND, dc, 0)) ps->fErase = FALSE;
    return ps->hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* ps) {
    if (ps) gdi::deleteDc(HANDLE_VALUE(ps->hdc));
}

HDC GetDC(HWND hwnd) {
    if (!hwnd) {
        // The whole screen, over every window.
        return MAKE_HANDLE(HDC,
                           gdi::createDisplayDc(sys().screen, 0, 0, gdi::wholeOf(sys().screen), gdi::Owner::Program));
    }
    Window* w = find(hwnd);
    if (!w) return nullptr;
    return MAKE_HANDLE(HDC, makeClientDc(*w, gdi::Owner::Program, nullptr, false));
}

int ReleaseDC(HWND, HDC dc) {
    gdi::Dc* d = gdi::findDc(HANDLE_VALUE(dc));
    if (!d || d->memory) return 0;
    return gdi::deleteDc(HANDLE_VALUE(dc)) ? 1 : 0;
}

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    Window* w = find(hwnd);
    if (!w) return;
    if (!rect) {
        invalidateClient(*w, nullptr, erase);
        return;
    }
    geom::Region r(geom::Rect{rect->left, rect->top, rect->right, rect->bottom});
    invalidateClient(*w, &r, erase);
}

void ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = find(hwnd);
    if (!w) return;
    if (!rect) w->update.clear();
    else
        w->update.subtract(geom::Rect{rect->left, rect->top, rect->right, rect->bottom});
}

void UpdateWindow(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    WORD h = w->handle;
    // Paint this window and then its children, as far as they need it.
    std::vector<WORD> order{h};
    for (size_t i = 0; i < order.size(); ++i)
        if (Window* x = find(order[i])) order.insert(order.end(), x->children.begin(), x->children.end());
    for (WORD x : order)
        if (Window* p = find(x); p && reallyVisible(*p) && (p->ncDirty || !p->update.empty())) paintOne(*p);
}
