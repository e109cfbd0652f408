#include "windows/nonclient.h"

#include "controls/scrollbar.h"
#include "menus/menu.h"
#include "platform/gdi/painter.h"
#include "platform/user/look/classic_look.h"
#include "platform/user/look/draw.h"
#include "platform/user/windows/paint.h"
#include "platform/user/windows/window.h"
#include "windows/focus.h"
#include "windows/icon.h"
#include "windows/message.h"

namespace user {

namespace {

bool hasDialogFrame(DWORD style, DWORD exStyle) {
    return (exStyle & WS_EX_DLGMODALFRAME) || ((style & WS_DLGFRAME) && !(style & WS_BORDER));
}

}  // namespace

Frame frameOf(DWORD style, DWORD exStyle, bool hasMenu) {
    Frame f;
    if (hasDialogFrame(style, exStyle)) f.border = 4;
    else if (style & WS_THICKFRAME)
        f.border = 4;
    else if (style & (WS_BORDER | WS_DLGFRAME))
        f.border = 1;
    f.left = f.right = f.top = f.bottom = f.border;
    f.caption = (style & WS_CAPTION) == WS_CAPTION;
    if (f.caption) f.top += captionHeight + 1;
    f.menu = hasMenu && !(style & WS_CHILD);
    if (f.menu) f.top += menuBarHeight;
    return f;
}

Frame frameOf(const Window& w) {
    Frame f = frameOf(w.style, w.exStyle, w.menu != 0);
    // A shown vertical scroll bar takes its width from the client; window
    // rectangles made from a client size (a dialog's) leave it out, as
    // AdjustWindowRect does.
    if (w.style & WS_VSCROLL) f.right += scrollBarWidth;
    return f;
}

geom::Rect windowFromClient(const geom::Rect& c, DWORD style, DWORD exStyle, bool hasMenu) {
    Frame f = frameOf(style, exStyle, hasMenu);
    return {c.left - f.left, c.top - f.top, c.right + f.right, c.bottom + f.bottom};
}

geom::Rect captionBar(const Window& w) {
    Frame f = frameOf(w);
    if (!f.caption) return {};
    return {f.border, f.border, w.rect.width() - f.border, f.border + captionHeight};
}

geom::Rect sysMenuBox(const Window& w) {
    geom::Rect c = captionBar(w);
    if (c.empty() || !(w.style & WS_SYSMENU)) return {};
    return {c.left, c.top, c.left + boxWidth, c.bottom};
}

geom::Rect minimizeBox(const Window& w) {
    geom::Rect c = captionBar(w);
    if (c.empty() || !(w.style & WS_MINIMIZEBOX)) return {};
    int right = c.right - ((w.style & WS_MAXIMIZEBOX) ? boxWidth + 1 : 0);
    return {right - boxWidth, c.top, right, c.bottom};
}

geom::Rect maximizeBox(const Window& w) {
    geom::Rect c = captionBar(w);
    if (c.empty() || !(w.style & WS_MAXIMIZEBOX)) return {};
    return {c.right - boxWidth, c.top, c.right, c.bottom};
}

geom::Rect menuBar(const Window& w) {
    Frame f = frameOf(w);
    if (!f.menu) return {};
    int top = f.border + (f.caption ? captionHeight + 1 : 0);
    return {f.border, top, w.rect.width() - f.border, top + menuBarHeight};
}

int hitTest(const Window& w, POINT screen) {
    geom::Rect r = screenRect(w);
    if (!r.contains(screen.x, screen.y)) return HTNOWHERE;
    if (w.minimized) return HTCAPTION;
    int x = screen.x - r.left, y = screen.y - r.top;
    if (screenClient(w).contains(screen.x, screen.y)) return HTCLIENT;
    if (verticalBar(w).contains(x, y)) return HTVSCROLL;
    if (w.isChild()) return HTBORDER;
    Frame f = frameOf(w);
    if (x < f.border || y < f.border || x >= r.width() - f.border || y >= r.height() - f.border) {
        if (!(w.style & WS_THICKFRAME)) return HTBORDER;
        // The corners take as far as a caption box's width along each edge.
        int zone = f.border + boxWidth;
        bool left = x < zone, right = x >= r.width() - zone;
        bool top = y < zone, bottom = y >= r.height() - zone;
        if (y < f.border) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (y >= r.height() - f.border) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (x < f.border) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
        return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
    }
    if (sysMenuBox(w).contains(x, y)) return HTSYSMENU;
    if (minimizeBox(w).contains(x, y)) return HTMINBUTTON;
    if (maximizeBox(w).contains(x, y)) return HTMAXBUTTON;
    if (captionBar(w).contains(x, y) || (frameOf(w).caption && y < f.border + captionHeight + 1)) return HTCAPTION;
    if (menuBar(w).contains(x, y)) return HTMENU;
    return HTBORDER;
}

namespace {

// A painter over the screen in the coordinates of the whole window, where its
// frame shows.
gdi::Painter framePainter(const Window& w) {
    const geom::Rect r = screenRect(w);
    return gdi::Painter(sys().screen, r.left, r.top, visibleRegion(w, false));
}

// The box pressed in the caption, of the minimise or maximise kind.
void drawBox(gdi::Painter& p, const Window& w, const geom::Rect& box, bool pressed) {
    if (box == maximizeBox(w)) drawMaximizeBox(p, box, pressed, (w.style & WS_MAXIMIZE) != 0);
    else
        drawMinimizeBox(p, box, pressed);
}

}  // namespace

void paintNonClient(Window& w) {
    if (w.minimized) return;
    Frame f = frameOf(w);
    if (f.border == 0 && !f.caption && !f.menu && !(w.style & WS_VSCROLL)) return;
    System& s = sys();
    gdi::Painter p = framePainter(w);
    gdi::Pixel black = sysPixel(COLOR_WINDOWFRAME);
    bool active = !w.isChild() && s.active == w.handle;
    geom::Rect whole{0, 0, w.rect.width(), w.rect.height()};

    if (f.border == 1 || (w.isChild() && f.border > 0)) {
        drawThinBorder(p, whole);
    } else if (f.border > 1) {
        bool dialog = hasDialogFrame(w.style, w.exStyle);
        int fill = dialog ? (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)
                          : (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
        drawThickBorder(p, whole, f.border, sysColor(fill), (w.style & WS_THICKFRAME) ? f.border + boxWidth : 0);
    }

    if (f.caption) {
        geom::Rect bar = captionBar(w);
        p.fill(bar, sysPixel(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        p.fill({bar.left, bar.bottom, bar.right, bar.bottom + 1}, black);
        geom::Rect text = bar;
        if (geom::Rect box = sysMenuBox(w); !box.empty()) {
            // While it is selected, its menu open or not, the box shows
            // inverted, as a menu-bar title shows highlighted (MenuTracking
            // test TheSystemMenuBoxShowsPressedWhileItsMenuIsOpen).
            drawSysMenuBox(p, box, sysMenuBoxSelected(w));
            p.fill({box.right, box.top, box.right + 1, box.bottom}, black);
            text.left = box.right + 1;
        }
        if (geom::Rect box = maximizeBox(w); !box.empty()) {
            drawMaximizeBox(p, box, false, (w.style & WS_MAXIMIZE) != 0);
            p.fill({box.left - 1, box.top, box.left, box.bottom}, black);
            text.right = box.left - 1;
        }
        if (geom::Rect box = minimizeBox(w); !box.empty()) {
            drawMinimizeBox(p, box, false);
            p.fill({box.left - 1, box.top, box.left, box.bottom}, black);
            text.right = box.left - 1;
        }
        const gdi::FontFace& font = gdi::systemFont();
        int tw = gdi::textWidth(font, w.text);
        int tx = text.left + (text.width() - tw) / 2;
        if (tw > text.width()) tx = text.left;
        gdi::Painter title = p;
        title.clipTo(text);
        title.text(tx, text.top + (captionHeight - font.height) / 2, font, w.text,
                   sysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT), nullptr);
    }
    if (f.menu) paintMenuBar(w, trackedBarItem(w));
    paintVerticalBar(w);
}

void paintSysMenuBox(Window& w) {
    geom::Rect box = sysMenuBox(w);
    if (w.minimized || box.empty()) return;
    gdi::Painter p = framePainter(w);
    drawSysMenuBox(p, box, sysMenuBoxSelected(w));
}

geom::Rect iconRect(const Window& w) {
    // Icons line up along the bottom of the screen, one slot per minimised window.
    int slot = 0;
    for (auto it = sys().topLevels.rbegin(); it != sys().topLevels.rend(); ++it) {
        if (*it == w.handle) break;
        if (Window* t = find(*it); t && t->minimized && t->visible()) ++slot;
    }
    int x = slot * iconSlotWidth + (iconSlotWidth - iconSize) / 2;
    int y = sys().screen.height - iconSlotHeight + 4;
    return {x, y, x + iconSize, y + iconSize};
}

geom::Rect iconTitleRect(const Window& w) {
    geom::Rect icon = w.rect;
    const gdi::FontFace& font = gdi::sansSerif8Font();
    int width = gdi::textWidth(font, w.text) + 4;
    int cx = icon.left + icon.width() / 2;
    return {cx - width / 2, icon.bottom + 2, cx - width / 2 + width, icon.bottom + 2 + font.height + 1};
}

void minimize(Window& w) {
    if (w.minimized || w.isChild()) return;
    geom::Rect old = screenRect(w);
    w.restoreRect = w.rect;
    w.minimized = true;
    // Its owned popups hide with it.
    for (WORD h : sys().topLevels)
        if (Window* o = find(h); o && o->owner == w.handle && o->visible()) showWindow(*o, false, false);
    focusLeavesIcon(w);
    setRect(w, iconRect(w));
    exposeScreen(geom::Region(old));
    invalidateAll(w);
    if (Window* d = find(sys().desktop)) invalidateClient(*d, nullptr, true);
    send(&w, WM_SIZE, 1, 0);
}

void maximize(Window& w) {
    if (w.minimized || w.isChild() || (w.style & WS_MAXIMIZE)) return;
    geom::Rect old = screenRect(w);
    w.normalRect = w.rect;
    w.style |= WS_MAXIMIZE;
    // The whole screen, the sizing border just beyond its edges, as Windows
    // places a maximised window (HelpWindow, MaximiseBoxFillsTheScreenAndRestores).
    Frame f = frameOf(w);
    const gdi::Framebuffer& screen = sys().screen;
    setRect(w, {-f.border, -f.border, screen.width + f.border, screen.height + f.border});
    exposeScreen(geom::Region(old));
    invalidateAll(w);
    send(&w, WM_SIZE, 2, MAKELPARAM(w.client.width(), w.client.height()));
}

void restore(Window& w) {
    if (!w.minimized && (w.style & WS_MAXIMIZE)) {
        geom::Rect old = screenRect(w);
        w.style &= ~DWORD(WS_MAXIMIZE);
        setRect(w, w.normalRect);
        exposeScreen(geom::Region(old));
        invalidateAll(w);
        send(&w, WM_SIZE, 0, MAKELPARAM(w.client.width(), w.client.height()));
        return;
    }
    if (!w.minimized) return;
    geom::Rect old = screenRect(w);
    w.minimized = false;
    setRect(w, w.restoreRect);
    exposeScreen(geom::Region(old));
    if (Window* d = find(sys().desktop)) invalidateClient(*d, nullptr, true);
    invalidateAll(w);
    send(&w, WM_SIZE, 0, MAKELPARAM(w.client.width(), w.client.height()));
    focusReturnsFromIcon(w);
}

namespace {

// The grey outline Windows 3.1 drags instead of the window itself, drawn by
// inverting the screen so that drawing it again takes it away.
void invertOutline(const geom::Rect& r, int thickness) {
    System& s = sys();
    gdi::Painter p(s.screen, 0, 0, gdi::wholeOf(s.screen));
    for (int i = 0; i < thickness; ++i) p.dotted(r.inflate(-i, -i));
}

template <typename Change>
bool trackOutline(geom::Rect start, int thickness, Change change, geom::Rect& result) {
    POINT origin = sys().cursor;
    geom::Rect shown = start;
    invertOutline(shown, thickness);
    bool moved = false;
    host::Event e;
    while (nextRawEvent(e)) {
        if (e.type == host::EventType::MouseMove || e.type == host::EventType::MouseUp) {
            geom::Rect next = change(start, e.x - origin.x, e.y - origin.y);
            if (next != shown) {
                invertOutline(shown, thickness);
                shown = next;
                invertOutline(shown, thickness);
                moved = true;
            }
            if (e.type == host::EventType::MouseUp) break;
        } else if (e.type == host::EventType::KeyDown && e.key == VK_ESCAPE) {
            moved = false;
            shown = start;
            break;
        }
    }
    invertOutline(shown, thickness);
    result = shown;
    return moved && shown != start;
}

// The rectangle r with the edges that the sizing code hit names moved by dx
// and dy, kept no smaller than a frame with its caption boxes.
geom::Rect resized(const Window& w, geom::Rect r, int hit, int dx, int dy) {
    const int minWidth = 3 * boxWidth + 2 * frameOf(w).border + 8, minHeight = frameOf(w).top + frameOf(w).bottom;
    if (hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT) r.left = std::min(r.left + dx, r.right - minWidth);
    if (hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT)
        r.right = std::max(r.right + dx, r.left + minWidth);
    if (hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT) r.top = std::min(r.top + dy, r.bottom - minHeight);
    if (hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT)
        r.bottom = std::max(r.bottom + dy, r.top + minHeight);
    return r;
}

// One press of an arrow key moves the pointer this far while moving or
// sizing from the keyboard.
constexpr int keyStep = 8;

// A pointer coordinate after an arrow's step, held on a screen `size`
// pixels across as the pointer is; one already off it goes no further out.
int stepOnScreen(int at, int step, int size) {
    int next = at + step;
    if (next < 0) return std::min(at, 0);
    if (next > size - 1) return std::max(at, size - 1);
    return next;
}

// The keyboard's outline loop: arrow(key) gives the outline's place after
// an arrow key; Enter, or a press of the mouse, drops the outline there and
// Escape puts it back. The mouse does not carry it: the host's pointer
// cannot be put on the caption as Windows puts it, so a drag would start
// from wherever the pointer happens to be. A click after the loop is an
// ordinary click.
template <typename Arrow>
bool trackOutlineByKeys(geom::Rect start, int thickness, Arrow arrow, geom::Rect& result) {
    geom::Rect shown = start;
    invertOutline(shown, thickness);
    bool dropped = false;
    host::Event e;
    while (!dropped && nextRawEvent(e)) {
        if (e.type == host::EventType::MouseDown) {
            dropped = true;
        } else if (e.type == host::EventType::KeyDown) {
            if (e.key == VK_RETURN) {
                dropped = true;
            } else if (e.key == VK_ESCAPE) {
                shown = start;
                break;
            } else if (e.key == VK_LEFT || e.key == VK_RIGHT || e.key == VK_UP || e.key == VK_DOWN) {
                geom::Rect next = arrow(e.key);
                if (next != shown) {
                    invertOutline(shown, thickness);
                    shown = next;
                    invertOutline(shown, thickness);
                }
            }
        }
    }
    invertOutline(shown, thickness);
    result = shown;
    return dropped && shown != start;
}

int stepX(int key) { return key == VK_LEFT ? -keyStep : key == VK_RIGHT ? keyStep : 0; }
int stepY(int key) { return key == VK_UP ? -keyStep : key == VK_DOWN ? keyStep : 0; }

}  // namespace

void trackMove(Window& w, POINT) {
    WORD h = w.handle;
    geom::Rect result;
    bool moved = trackOutline(
        w.rect, w.minimized ? 1 : 3, [](geom::Rect r, int dx, int dy) { return r.offset(dx, dy); }, result);
    Window* again = find(h);
    if (!again) return;
    if (moved) {
        moveWindow(*again, result, true);
    } else if (again->minimized) {
        // A click on an icon that does not drag it opens its system menu.
        trackSystemMenu(*again, true);
    }
}

void trackSize(Window& w, int hit, POINT) {
    WORD h = w.handle;
    geom::Rect result;
    bool sized = trackOutline(
        w.rect, 3, [&](geom::Rect r, int dx, int dy) { return resized(w, r, hit, dx, dy); }, result);
    if (Window* again = find(h); again && sized) moveWindow(*again, result, true);
}

void keyMove(Window& w) {
    WORD h = w.handle;
    const gdi::Framebuffer& screen = sys().screen;
    // The pointer would sit in the middle of the caption (of an icon, of
    // the icon itself) and carry the outline with it.
    geom::Rect grip = captionBar(w).offset(w.rect.left, w.rect.top);
    if (w.minimized || grip.empty()) grip = w.rect;
    const POINT start{grip.left + grip.width() / 2, grip.top + grip.height() / 2};
    POINT at = start;
    geom::Rect result;
    bool moved = trackOutlineByKeys(
        w.rect, w.minimized ? 1 : 3,
        [&](int key) {
            at = {stepOnScreen(at.x, stepX(key), screen.width), stepOnScreen(at.y, stepY(key), screen.height)};
            return w.rect.offset(at.x - start.x, at.y - start.y);
        },
        result);
    if (Window* again = find(h); again && moved) moveWindow(*again, result, true);
}

void keySize(Window& w) {
    WORD h = w.handle;
    const gdi::Framebuffer& screen = sys().screen;
    const geom::Rect start = w.rect;
    // The first arrow along each axis picks the edge that way, and the
    // pointer goes to it; the arrows after it move that edge. An edge on
    // each axis makes a corner.
    int horizontal = 0, vertical = 0;  // -1 the left or top edge, +1 the right or bottom, 0 none yet
    POINT at{0, 0};
    geom::Rect result;
    bool sized = trackOutlineByKeys(
        start, 3,
        [&](int key) {
            if (int dx = stepX(key); dx) {
                if (horizontal == 0) {
                    horizontal = dx < 0 ? -1 : 1;
                    at.x = horizontal < 0 ? start.left : start.right - 1;
                } else {
                    at.x = stepOnScreen(at.x, dx, screen.width);
                }
            }
            if (int dy = stepY(key); dy) {
                if (vertical == 0) {
                    vertical = dy < 0 ? -1 : 1;
                    at.y = vertical < 0 ? start.top : start.bottom - 1;
                } else {
                    at.y = stepOnScreen(at.y, dy, screen.height);
                }
            }
            static constexpr int hits[3][3] = {
                {HTTOPLEFT, HTTOP, HTTOPRIGHT}, {HTLEFT, HTNOWHERE, HTRIGHT}, {HTBOTTOMLEFT, HTBOTTOM, HTBOTTOMRIGHT}};
            int hit = hits[vertical + 1][horizontal + 1];
            int dx = horizontal == 0 ? 0 : at.x - (horizontal < 0 ? start.left : start.right - 1);
            int dy = vertical == 0 ? 0 : at.y - (vertical < 0 ? start.top : start.bottom - 1);
            return resized(w, start, hit, dx, dy);
        },
        result);
    if (Window* again = find(h); again && sized) moveWindow(*again, result, true);
}

bool trackBox(Window& w, geom::Rect box) {
    WORD h = w.handle;
    auto draw = [&](bool pressed) {
        Window* x = find(h);
        if (!x) return;
        gdi::Painter p = framePainter(*x);
        drawBox(p, *x, box, pressed);
    };
    bool inside = true;
    draw(true);
    host::Event e;
    while (nextRawEvent(e)) {
        Window* x = find(h);
        if (!x) return false;
        geom::Rect r = screenRect(*x);
        if (e.type == host::EventType::MouseMove || e.type == host::EventType::MouseUp) {
            bool now = box.offset(r.left, r.top).contains(e.x, e.y);
            if (now != inside) draw(inside = now);
            if (e.type == host::EventType::MouseUp) break;
        }
    }
    draw(false);
    return inside;
}

}  // namespace user
