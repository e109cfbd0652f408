/*
 * Answers a host's questions about the running platform by reading the live state of USER, GDI,
 * KERNEL and the help engine at the moment of the call and copying it into plain values. Windows
 * are described from their own fields, but controls are also asked by message, which runs window
 * procedures; so handles are looked up again after messages. Rectangles that USER gives relative
 * to a window are moved by its screen position before they go out. The click helpers build on one
 * another: pointReaching tests points with reaches, which climbs from the window under the point.
 */
#include "platform/inspect.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/help/winhelp.h"
#include "platform/kernel/module.h"
#include "platform/user/menus/menu.h"
#include "platform/user/windows/icon.h"
#include "platform/user/windows/message.h"
#include "platform/user/windows/nonclient.h"
#include "platform/user/windows/window.h"

namespace inspect {
namespace {

void describeList(user::Window& list, Control& out) {
    HWND h = user::hwndOf(&list);
    out.isList = true;
    int count = int(SendMessage(h, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXTLEN leaves out the terminating null, for which std::string has room past its
        // end. The max turns LB_ERR, which is negative, into an empty string instead of a huge
        // size.
        std::string item(size_t(std::max<LRESULT>(0, SendMessage(h, LB_GETTEXTLEN, WPARAM(i), 0))), '\0');
        SendMessage(h, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(item.data()));
        out.items.push_back(std::move(item));
    }
    out.selected = int(SendMessage(h, LB_GETCURSEL, 0, 0));
    out.top = int(SendMessage(h, LB_GETTOPINDEX, 0, 0));
    // The messages above ran the list's procedure, which may have destroyed it, so the reference
    // passed in is not used from here on.
    user::Window* again = user::find(h);
    if (!again) return;
    geom::Rect client = user::screenClient(*again);
    for (int i = out.top; i < count; ++i) {
        RECT r{};
        if (SendMessage(h, LB_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r)) == LB_ERR) break;
        // Item rectangles are relative to the client area. With 16-pixel entries and a client from
        // 100 to 150 down the screen, the fourth shown is 148 to 164, cut to 148 to 150; the fifth
        // starts at 164, comes out empty and ends the walk.
        geom::Rect shown =
            geom::intersect(geom::Rect{r.left, r.top, r.right, r.bottom}.offset(client.left, client.top), client);
        if (shown.empty()) break;
        out.shownItems.push_back(shown);
    }
}

Window describe(user::Window& w) {
    user::System& s = user::sys();
    Window out;
    out.handle = w.handle;
    out.title = w.text;
    if (w.dialog) out.templateName = w.dialog->templateName;
    out.rect = user::screenRect(w);
    out.client = user::screenClient(w);
    out.active = s.active == w.handle;
    out.enabled = w.enabled();
    out.minimized = w.minimized;
    for (WORD h : w.children) {
        user::Window* c = user::find(h);
        if (!c) continue;
        LRESULT code = user::send(c, WM_GETDLGCODE, 0, 0);
        // BM_GETCHECK goes to children of every class, so its answer counts only for one whose
        // dialog code says button or radio button and not push button.
        bool checked = user::send(user::find(h), BM_GETCHECK, 0, 0) != 0 && (code & (DLGC_RADIOBUTTON | DLGC_BUTTON)) &&
                       !(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
        // Either message may have destroyed the child; one that is gone is left out, and the
        // fields below are read through the fresh pointer.
        if ((c = user::find(h)) == nullptr) continue;
        Control control{.handle = h,
                        .id = c->id,
                        .className = c->cls ? c->cls->name : "",
                        .text = c->text,
                        .rect = user::screenRect(*c),
                        .visible = user::reallyVisible(*c),
                        .enabled = c->enabled(),
                        .focus = s.focus == h,
                        .checked = checked,
                        .isDefault = (code & DLGC_DEFPUSHBUTTON) != 0};
        if (control.className == "LISTBOX") describeList(*c, control);
        out.controls.push_back(std::move(control));
    }
    // Text and blit positions stay as the paint recorded them, without the move to the screen that
    // item rectangles get.
    for (const gdi::TextCall& t : w.lastPaint->text)
        out.text.push_back({t.x, t.y, t.color, std::string(w.lastPaint->textOf(t))});
    for (const gdi::BlitCall& b : w.lastPaint->blits) out.blits.push_back({b.x, b.y, b.w, b.h});
    return out;
}

}  // namespace

std::vector<Window> windows() {
    std::vector<Window> out;
    // The loop runs over a copy of the list, because describe sends messages whose handlers may
    // create, destroy or reorder top-level windows.
    for (WORD h : std::vector<WORD>(user::sys().topLevels)) {
        user::Window* w = user::find(h);
        if (w && w->visible() && !user::isMenuWindow(*w)) out.push_back(describe(*w));
    }
    return out;
}

// Unlike windows(), this does not test whether the window is visible or a menu.
std::optional<Window> activeWindow() {
    user::Window* w = user::find(user::sys().active);
    if (!w) return std::nullopt;
    return describe(*w);
}

Objects objects() {
    gdi::ObjectCounts c = gdi::objects().programCounts();
    // The values are matched by position, so their order must follow the fields of Objects, where
    // pen and font come last.
    return {
        c.brush, c.bitmap, c.palette, gdi::programDcCount(), user::programIconCount(), kernel::liveProcInstanceCount(),
        c.pen,   c.font};
}

std::vector<HelpRequest> helpRequests() {
    std::vector<HelpRequest> out;
    for (const help::Request& r : help::requests()) out.push_back({r.command, r.file, r.data});
    return out;
}

Size screenSize() { return {user::sys().screen.width, user::sys().screen.height}; }

std::vector<MenuItemPlace> menuBar(WORD window) {
    std::vector<MenuItemPlace> out;
    user::Window* w = user::find(window);
    if (!w) return out;
    user::Menu* m = user::findMenu(w->menu);
    std::vector<geom::Rect> rects = user::menuBarItems(*w);
    geom::Rect wr = user::screenRect(*w);
    // Item and rectangle are paired by index, up to the shorter of the two lists; a window without
    // a menu gives an empty result.
    for (size_t i = 0; m && i < rects.size() && i < m->items.size(); ++i)
        out.push_back({m->items[i].text, m->items[i].id, rects[i].offset(wr.left, wr.top)});
    return out;
}

std::vector<MenuItemPlace> openMenu() {
    std::vector<MenuItemPlace> out;
    for (const user::OpenMenuItem& item : user::openMenuItems())
        if (!(item.flags & MF_SEPARATOR)) out.push_back({item.text, item.id, item.rect});
    return out;
}

std::optional<geom::Rect> systemMenuBox(WORD window) {
    user::Window* w = user::find(window);
    if (!w || !(w->style & WS_SYSMENU)) return std::nullopt;
    geom::Rect wr = user::screenRect(*w);
    // A minimized window has no separate box, so its whole rectangle stands for it.
    if (w->minimized) return wr;
    return user::sysMenuBox(*w).offset(wr.left, wr.top);
}

std::optional<geom::Rect> caption(WORD window) {
    user::Window* w = user::find(window);
    if (!w) return std::nullopt;
    geom::Rect wr = user::screenRect(*w);
    if (w->minimized) return wr;
    geom::Rect bar = user::captionBar(*w);
    if (bar.empty()) return std::nullopt;
    // What remains is the bar between the boxes, less one pixel beside each. If the system menu
    // box ends at 18 and the minimize box starts at 182, the text runs from 19 to 181.
    geom::Rect text = bar;
    if (geom::Rect b = user::sysMenuBox(*w); !b.empty()) text.left = b.right + 1;
    if (geom::Rect b = user::minimizeBox(*w); !b.empty()) text.right = b.left - 1;
    return text.offset(wr.left, wr.top);
}

// The first match in Z order wins. Menu windows and disabled windows count too.
WORD windowAt(int x, int y) {
    for (WORD h : user::sys().topLevels) {
        user::Window* w = user::find(h);
        if (w && w->visible() && user::screenRect(*w).contains(x, y)) return h;
    }
    return 0;
}

bool reaches(int x, int y, WORD window) {
    Size screen = screenSize();
    if (x < 0 || y < 0 || x >= screen.width || y >= screen.height) return false;
    // Starting at the innermost window and climbing through the parents makes a press on a control
    // count for its dialog as well.
    for (user::Window* w = user::find(user::windowUnderPoint({x, y})); w; w = user::parentOf(*w))
        if (w->handle == window) return true;
    return false;
}

std::optional<Point> pointReaching(const geom::Rect& rect, WORD target) {
    Size size = screenSize();
    geom::Rect shown = geom::intersect(rect, {0, 0, size.width, size.height});
    if (shown.empty()) return std::nullopt;
    auto hits = [&](int x, int y) { return shown.contains(x, y) && (!target || reaches(x, y, target)); };
    // This is the middle of the whole rectangle, not of its part on the screen, so it can lie off
    // the screen; distances are still measured from it.
    Point middle{rect.left + rect.width() / 2, rect.top + rect.height() / 2};
    if (hits(middle.x, middle.y)) return middle;
    // Every point of a small rectangle is tried, of a large one a grid of
    // some 4,096.
    int64_t area = int64_t(shown.width()) * shown.height();
    // The step grows until the grid is small enough: 640 by 480 is 307,200 points, step 8 still
    // leaves 4,800, and step 9 leaves 3,792. Up to 4,096 points the step stays 1.
    int step = 1;
    while (area / (int64_t(step) * step) > 4096) ++step;
    std::optional<Point> best;
    int64_t bestDistance = 0;
    for (int y = shown.top; y < shown.bottom; y += step)
        for (int x = shown.left; x < shown.right; x += step) {
            int64_t dx = x - middle.x, dy = y - middle.y, distance = dx * dx + dy * dy;
            // The cheap distance test comes first, so windows are searched only for points that
            // would improve the result. Among equally near points the first found stays, the
            // topmost and then the leftmost.
            if ((!best || distance < bestDistance) && hits(x, y)) {
                best = Point{x, y};
                bestDistance = distance;
            }
        }
    return best;
}

}  // namespace inspect
