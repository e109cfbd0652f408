/*
 * Keeps the menus, draws them and runs the modal loop in which the user picks from them. Menus sit
 * in a map in the System and refer to their popups by handle. trackMenuBar and trackSystemMenu
 * each put a MenuTracker on their own stack and publish it through sys().menuTracker; the event
 * loop, the painting and the hit tests then share it. A choice is only noted during the loop, and
 * finishTracking posts it as a command once the popup is closed and the tracker is gone. Owners
 * and menus are looked up again by handle after a message is sent, because its handler may destroy
 * them.
 */
#include "menus/menu.h"
#include <utility>

#include <algorithm>
#include <cctype>
#include <map>

#include "menus/menu_template.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/painter.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/resource.h"
#include "platform/user/look/classic_look.h"
#include "platform/user/look/draw.h"
#include "platform/user/windows/paint.h"
#include "platform/user/windows/window.h"
#include "windows/message.h"
#include "windows/nonclient.h"

namespace user {
namespace {

// registerMenuClass, openPopup and isMenuWindow must agree on this name, which is how a popup is
// told from other windows.
constexpr const char* menuClassName = "#32768";
constexpr int barPadding = 8;   // left and right of a menu-bar item's text
constexpr int itemHeight = 18;  // a text item of a popup
// paintPopup draws the rule at half this height, 4 pixels below the item's top.
constexpr int separatorHeight = 8;
constexpr int checkColumn = 16;  // left of a popup item's text
constexpr int rightMargin = 16;

// A std::map leaves its other entries in place when one is added or erased, so a Menu pointer
// holds until that very menu is erased.
std::map<WORD, Menu>& menus() { return sys().menus; }

const gdi::FontFace& menuFont() { return gdi::systemFont(); }

// The text of an item up to its tab, and after it (the key shown at the right).
std::pair<std::string, std::string> splitTab(const std::string& text) {
    // Only the first tab splits the text; without one the key part is empty and takes no room in
    // the popup.
    size_t tab = text.find('\t');
    if (tab == std::string::npos) return {text, ""};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

// An unknown bitmap handle gives an empty rectangle, so the item is still laid out, only without a
// picture.
geom::Rect bitmapSize(WORD bitmap) {
    const gdi::Bitmap* b = gdi::objects().find<gdi::Bitmap>(bitmap);
    if (!b) return {0, 0, 0, 0};
    return {0, 0, b->pixels.width, b->pixels.height};
}

// A bitmap item gets one spare pixel above and below, which is why paintPopup draws the bitmap at
// top + 1. A bitmap 20 high makes an item 22 high.
int itemHeightOf(const MenuItem& item) {
    if (item.flags & MF_SEPARATOR) return separatorHeight;
    if (item.flags & MF_BITMAP) return bitmapSize(item.bitmap).height() + 2;
    return itemHeight;
}

// The items run parallel to Menu::items, separators included, so one index serves both.
struct PopupLayout {
    int width = 0;
    // Left edge of the key texts, shared by the whole popup so that they line up.
    int tabX = 0;
    std::vector<geom::Rect> items;  // popup client coordinates
};

// Painting, hit testing and openMenuItems all compute the layout here from the menu as it stands,
// so they agree. With a widest label of 60 and a widest key of 40, tabX is 16 + 60 + 16 = 92 and
// the width 92 + 40 + 16 + 2 = 150; the items span x 1 to 149, inside the frame.
PopupLayout layoutPopup(const Menu& m) {
    PopupLayout l;
    int textWidth = 0, keyWidth = 0;
    for (const MenuItem& item : m.items) {
        if (item.flags & MF_BITMAP) {
            // A bitmap starts at the left edge and not after the check column, so the column,
            // added back below, is taken off here. One 50 wide counts as 50 + 4 - 16 = 38; a very
            // narrow one goes negative and loses to the 0 that textWidth starts from.
            textWidth = std::max(textWidth, bitmapSize(item.bitmap).width() + 4 - checkColumn);
        } else if (!(item.flags & MF_SEPARATOR)) {
            auto [label, key] = splitTab(item.text);
            textWidth = std::max(textWidth, gdi::textWidth(menuFont(), parseMnemonic(label).text));
            keyWidth = std::max(keyWidth, gdi::textWidth(menuFont(), key));
        }
    }
    l.tabX = checkColumn + textWidth + (keyWidth ? 16 : 0);
    l.width = l.tabX + keyWidth + rightMargin + 2;
    // Row 0 belongs to the frame.
    int y = 1;
    for (const MenuItem& item : m.items) {
        int h = itemHeightOf(item);
        l.items.push_back({1, y, l.width - 1, y + h});
        y += h;
    }
    return l;
}

// One more row for the lower frame line; a menu without items comes to 1 + 1 = 2.
int popupHeight(const PopupLayout& l) { return (l.items.empty() ? 1 : l.items.back().bottom) + 1; }

// Used when choosing, not when highlighting: the arrow keys and the mouse can still rest on a grey
// item.
bool selectable(const MenuItem& item) { return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)); }

}  // namespace

// The popup currently on the screen and the state of the loop that tracks it:
// the loop's own, in the System while the loop runs.
struct MenuTracker {
    WORD owner = 0;
    bool bar = false;       // tracking the menu bar (false: only the system menu)
    // -1 when no title is highlighted, as while the system-menu box is selected.
    int barItem = -1;       // highlighted menu-bar item
    bool atSysBox = false;  // the system-menu box is selected, its menu open or not
    WORD popupMenu = 0;     // the menu shown in the popup
    // Zero while no popup is open; the key and mouse handling uses this as its test for an open
    // menu.
    WORD popupWindow = 0;
    int selected = -1;  // item of the popup
    bool done = false;
    // Stays 0 when the menu is dismissed, and then finishTracking posts nothing.
    UINT chosenMessage = 0;
    UINT chosenId = 0;
    uint32_t openedAt = 0;  // time of the click that opened the system menu
};

namespace {

// Null when no menu is being tracked. Functions reached from outside the loop must test for that;
// the loop's own helpers rely on it being set.
MenuTracker* tracker() { return sys().menuTracker; }

// Ends the tracking on every way out of its loop, an exception included.
struct TrackerScope {
    explicit TrackerScope(MenuTracker& t) { sys().menuTracker = &t; }
    // After a normal end finishTracking has already cleared the pointer; this covers the early
    // returns and exceptions.
    ~TrackerScope() { sys().menuTracker = nullptr; }
    TrackerScope(const TrackerScope&) = delete;
    TrackerScope& operator=(const TrackerScope&) = delete;
};

// Draws frame and items straight to the screen in window coordinates. It draws nothing unless w is
// the popup now being tracked, so a paint that comes before openPopup has recorded the window, or
// after closePopup, has no effect.
void paintPopup(Window& w) {
    if (!tracker() || tracker()->popupWindow != w.handle) return;
    Menu* m = findMenu(tracker()->popupMenu);
    if (!m) return;
    System& s = sys();
    const geom::Rect r = screenRect(w);
    geom::Region clip = visibleRegion(w, false);
    clip.unite(visibleRegion(w, true));
    gdi::Painter p(s.screen, r.left, r.top, std::move(clip));
    PopupLayout l = layoutPopup(*m);
    const geom::Rect whole{0, 0, r.width(), r.height()};
    p.fill(whole, sysPixel(COLOR_MENU));
    p.frame(whole, sysPixel(COLOR_WINDOWFRAME));
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& item = m->items[i];
        const geom::Rect& ir = l.items[i];
        bool hot = int(i) == tracker()->selected && !(item.flags & MF_SEPARATOR);
        if (item.flags & MF_SEPARATOR) {
            int y = ir.top + ir.height() / 2;
            p.fill({ir.left, y, ir.right, y + 1}, sysPixel(COLOR_MENUTEXT));
            continue;
        }
        p.fill(ir, sysPixel(hot ? COLOR_HIGHLIGHT : COLOR_MENU));
        if (item.flags & MF_BITMAP) {
            if (const gdi::Bitmap* b = gdi::objects().find<gdi::Bitmap>(item.bitmap)) {
                p.blit(ir.left + 2, ir.top + 1, b->pixels.width, b->pixels.height, &b->pixels, 0, 0);
                // The bitmap hides the highlight colour behind it, so it is inverted to show the
                // selection.
                if (hot)
                    p.invert({ir.left + 2, ir.top + 1, ir.left + 2 + b->pixels.width, ir.top + 1 + b->pixels.height});
            }
            continue;
        }
        // Grey wins over the highlight: a selected grey item keeps its grey text on the highlight
        // bar.
        const COLORREF color = sysColor((item.flags & MF_GRAYED) ? COLOR_GRAYTEXT
                                        : hot                    ? COLOR_HIGHLIGHTTEXT
                                                                 : COLOR_MENUTEXT);
        auto [label, key] = splitTab(item.text);
        int ty = ir.top + (ir.height() - menuFont().height) / 2;
        // The caption refers into the System's shared text layout, which the next layOutCaption
        // overwrites, so it must be drawn before another text is laid out.
        const TextLine& caption = layOutCaption(label, s.textLayout);
        // ir.left is 1, so the text starts at client x 16, the point from which layoutPopup
        // measured tabX.
        p.text(ir.left + checkColumn - 1, ty, menuFont(), s.textLayout.line(caption), caption.underline, color,
               nullptr);
        if (!key.empty()) p.text(l.tabX, ty, menuFont(), key, color, nullptr);
        if (item.flags & MF_CHECKED) drawCheckMark(p, ir.left + 4, ty + 8, color);
    }
}

LRESULT CALLBACK menuWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            return TRUE;
        // paintPopup draws the frame together with the items, so there is no separate non-client
        // painting.
        case WM_NCPAINT:
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // The pair only marks the window as painted, without which WM_PAINT would keep coming.
            // The drawing follows with paintPopup's own painter and clip.
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            if (Window* w = find(hwnd)) paintPopup(*w);
            return 0;
        }
        case WM_ERASEBKGND:
            // Reports the background as erased; paintPopup fills the whole window itself, which
            // avoids a flash of another colour.
            return 1;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Leaves barItem and atSysBox alone, so the place the popup hung from stays selected.
void closePopup() {
    if (!tracker()) return;
    // The handle is cleared before the window is destroyed, so code that runs during the
    // destruction already finds no open popup.
    if (tracker()->popupWindow) destroyWindow(std::exchange(tracker()->popupWindow, 0));
    tracker()->popupMenu = 0;
    tracker()->selected = -1;
}

// Sets or clears just the grey flag, from the window's present state. A maximized window, for
// example, gets Restore enabled and Move, Size and Maximize grey.
void updateSystemMenu(Window& w, Menu& m) {
    bool thick = (w.style & WS_THICKFRAME) != 0;
    bool maximized = (w.style & WS_MAXIMIZE) != 0;
    for (MenuItem& item : m.items) {
        bool enabled = true;
        switch (item.id) {
            case SC_RESTORE:
                enabled = w.minimized || maximized;
                break;
            case SC_MOVE:
                enabled = !maximized;
                break;
            case SC_SIZE:
                enabled = thick && !w.minimized && !maximized;
                break;
            case SC_MINIMIZE:
                enabled = (w.style & WS_MINIMIZEBOX) && !w.minimized;
                break;
            case SC_MAXIMIZE:
                enabled = (w.style & WS_MAXIMIZEBOX) && !maximized;
                break;
            case SC_TASKLIST:
                enabled = false;
                break;  // there is no task list to switch to
            default:
                // Goes on with the for loop: Close, the separators and items with other ids keep
                // their flags.
                continue;
        }
        item.flags = enabled ? (item.flags & ~UINT(MF_GRAYED)) : (item.flags | MF_GRAYED);
    }
}

// Takes screen coordinates for the popup's corner. When the menu or owner is gone, or the menu is
// empty, no popup is open afterwards, so callers test popupWindow before they go on.
void openPopup(WORD menu, POINT at) {
    closePopup();
    Menu* m = findMenu(menu);
    Window* owner = find(tracker()->owner);
    if (!m || !owner) return;
    // Done before the message below, so that the owner's handler has the last word on the items.
    if (m->system) updateSystemMenu(*owner, *m);
    // The low word of lParam is the title's position in the bar, the high word tells whether this
    // is the system menu.
    send(owner, WM_INITMENUPOPUP, menu, MAKELPARAM(m->system ? 0 : tracker()->barItem, m->system ? 1 : 0));
    // The handler may have changed or destroyed the menu, so it is looked up again and measured
    // only now.
    if ((m = findMenu(menu)) == nullptr || m->items.empty()) return;
    PopupLayout l = layoutPopup(*m);
    int h = popupHeight(l);
    const gdi::Framebuffer& screen = sys().screen;
    // Slides the popup left to fit: at x 600 on a screen 640 wide, a popup 150 wide opens at 490.
    // One wider than the screen starts at 0.
    int x = std::clamp(at.x, 0, std::max(0, screen.width - l.width));
    // A popup that would pass the lower edge opens upwards from the same point: with y 400, a
    // height of 100 and 480 rows it starts at 300.
    int y = at.y + h > screen.height ? std::max(0, at.y - h) : at.y;
    CreateParams p;
    p.className = menuClassName;
    p.style = WS_POPUP;
    p.rect = {x, y, x + l.width, y + h};
    p.engine = true;
    WORD win = createWindow(p);
    // The tracker must know the window before it is invalidated, since paintPopup ignores windows
    // it does not match.
    tracker()->popupMenu = menu;
    tracker()->popupWindow = win;
    if (Window* pw = find(win)) {
        // Shown without taking the activation from the window it belongs to.
        pw->style |= WS_VISIBLE;
        invalidateAll(*pw);
    }
}

void redrawPopup() {
    if (Window* pw = find(tracker()->popupWindow)) invalidateAll(*pw);
}

// Does nothing while the system menu alone is tracked or when the owner's frame shows no menu bar.
void redrawBar() {
    if (Window* o = find(tracker()->owner); o && tracker()->bar) {
        Frame f = frameOf(*o);
        if (f.menu) paintMenuBar(*o, tracker()->barItem);
    }
}

void select(int index) {
    // Spares a repaint for each mouse move within the same item.
    if (index == tracker()->selected) return;
    tracker()->selected = index;
    redrawPopup();
}

// Steps round the popup, passing over separators but not grey items. With 5 items, Up from item 0
// gives (0 - 1 + 5) % 5 = 4; from no selection, -1, a step of 1 gives item 0.
void moveSelection(int step) {
    Menu* m = findMenu(tracker()->popupMenu);
    if (!m || m->items.empty()) return;
    int n = int(m->items.size()), i = tracker()->selected;
    // At most n steps, so a menu made up of separators alone cannot hold the loop.
    for (int tries = 0; tries < n; ++tries) {
        i = (i + step + n) % n;
        if (!(m->items[size_t(i)].flags & MF_SEPARATOR)) break;
    }
    select(i);
}

// Highlights the bar item and opens its popup; from the keyboard the popup
// opens with its first item selected, from the mouse with none.
void openBarItem(int index, bool byKeyboard) {
    Window* o = find(tracker()->owner);
    Menu* bar = o ? findMenu(o->menu) : nullptr;
    if (!bar || index < 0 || index >= int(bar->items.size())) return;
    // Tracking may have begun at the system menu alone. Moving on to a title brings in the bar, so
    // that redrawBar, barItemAt and Escape take it into account.
    tracker()->bar = true;
    tracker()->barItem = index;
    redrawBar();
    const MenuItem& item = bar->items[size_t(index)];
    closePopup();
    // The flag is cleared before the box is painted, because sysMenuBoxSelected reports it.
    if (std::exchange(tracker()->atSysBox, false)) paintSysMenuBox(*o);
    // A title that is grey or has no popup is highlighted and nothing opens.
    if ((item.flags & MF_POPUP) && !(item.flags & MF_GRAYED)) {
        // menuBarItems works in window coordinates and openPopup in screen coordinates, hence the
        // offset. The popup hangs from the title's lower left corner.
        geom::Rect r = menuBarItems(*o)[size_t(index)].offset(screenRect(*o).left, screenRect(*o).top);
        openPopup(item.popup, {r.left, r.bottom});
        if (byKeyboard && tracker()->popupWindow) moveSelection(1);
    }
}

void openSystemPopup(Window& o) {
    WORD sm = systemMenuOf(o);
    geom::Rect wr = screenRect(o);
    if (o.minimized) {
        openPopup(sm, {wr.left, wr.top});
        // Above the icon when it would not fit under it.
        if (Window* pw = find(tracker()->popupWindow)) {
            int h = pw->rect.height();
            // Puts the popup's lower edge at the icon's top: an icon at 440 and a popup 120 high
            // give a top of 320. When that falls above the screen, the popup goes to the icon's
            // lower edge.
            geom::Rect r = pw->rect.offset(0, wr.top - h - pw->rect.top);
            if (r.top < 0) r = pw->rect.offset(0, wr.bottom - pw->rect.top);
            moveWindow(*pw, r, true);
        }
        return;
    }
    geom::Rect box = sysMenuBox(o);
    openPopup(sm, {wr.left + box.left, wr.top + box.bottom + 1});
    // Opening the popup sends a message to the owner, which may be gone by now, so o is not used
    // again.
    if (Window* again = find(tracker()->owner)) paintSysMenuBox(*again);
}

// The system-menu box as the place beside the bar's titles: selected with
// its menu open (from the keyboard at its first item), or only selected.
void selectSysBox(bool open) {
    Window* o = find(tracker()->owner);
    if (!o) return;
    closePopup();
    tracker()->atSysBox = true;
    // With no bar item, redrawBar paints the titles without a highlight.
    tracker()->barItem = -1;
    redrawBar();
    if (!open) {
        paintSysMenuBox(*o);
        return;
    }
    openSystemPopup(*o);
    if (tracker()->popupWindow) moveSelection(1);
}

// Left and Right go round the system-menu box and the bar's titles, as in
// Windows 3.1 (MenuTracking test LeftAndRightGoRoundTheSystemMenuBoxAndTheTitles),
// opening each place's menu when one was open.
void moveAcrossBar(int step) {
    // The places form a ring, the box first if there is one. With a box and 3 titles the ring has
    // 4 places: Right from the last title gives (3 + 1 + 4) % 4 = 0, the box, and Left from the
    // box gives (0 - 1 + 4) % 4 = 3, the last title. Without a bar or titles the keys do nothing.
    Window* o = find(tracker()->owner);
    Menu* bar = o && frameOf(*o).menu ? findMenu(o->menu) : nullptr;
    const int n = bar ? int(bar->items.size()) : 0;
    if (n == 0) return;
    const int box = (o->style & WS_SYSMENU) ? 1 : 0;
    const int ring = n + box;
    const int at = tracker()->atSysBox ? 0 : tracker()->barItem + box;
    const int next = (at + step + ring) % ring;
    // Read before moving, since the calls below close the popup.
    const bool open = tracker()->popupWindow != 0;
    if (box && next == 0) {
        selectSysBox(open);
    } else if (open) {
        openBarItem(next - box, true);
    } else {
        tracker()->barItem = next - box;
        redrawBar();
        if (std::exchange(tracker()->atSysBox, false)) paintSysMenuBox(*o);
    }
}

// Only notes the command and ends the loop; finishTracking posts it. An index of -1, a separator
// or a grey or disabled item is refused and the menu stays open.
void choose(int index) {
    Menu* m = findMenu(tracker()->popupMenu);
    if (!m || index < 0 || index >= int(m->items.size())) return;
    const MenuItem& item = m->items[size_t(index)];
    if (!selectable(item)) return;
    tracker()->chosenMessage = m->system ? WM_SYSCOMMAND : WM_COMMAND;
    tracker()->chosenId = item.id;
    tracker()->done = true;
}

// Returns -1 on the popup's frame, outside it and when none is open. Separators do count as items
// here; choose turns them down.
int popupItemAt(POINT p) {
    Window* pw = find(tracker()->popupWindow);
    Menu* m = findMenu(tracker()->popupMenu);
    if (!pw || !m) return -1;
    geom::Rect r = screenRect(*pw);
    PopupLayout l = layoutPopup(*m);
    for (size_t i = 0; i < l.items.size(); ++i)
        if (l.items[i].offset(r.left, r.top).contains(p.x, p.y)) return int(i);
    return -1;
}

int barItemAt(POINT p) {
    Window* o = find(tracker()->owner);
    if (!o || !tracker()->bar) return -1;
    geom::Rect wr = screenRect(*o);
    std::vector<geom::Rect> items = menuBarItems(*o);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].offset(wr.left, wr.top).contains(p.x, p.y)) return int(i);
    return -1;
}

bool onSysBox(POINT p) {
    Window* o = find(tracker()->owner);
    if (!o) return false;
    geom::Rect wr = screenRect(*o);
    // A minimized window has no box of its own; the whole icon stands for it.
    if (o->minimized) return wr.contains(p.x, p.y);
    return sysMenuBox(*o).offset(wr.left, wr.top).contains(p.x, p.y);
}

// A typed character: the item of the open popup, or else the bar item,
// whose mnemonic it is. The menu takes the character, matched or not.
void onCharacter(unsigned char ch) {
    // mnemonicOf returns lower case, so the typed character is lowered to match.
    char letter = char(std::tolower(ch));
    if (tracker()->popupWindow) {
        Menu* m = findMenu(tracker()->popupMenu);
        // The first match wins, so a later item with the same mnemonic cannot be reached by its
        // letter. A grey match is selected without a beep, but choose refuses it. The key text
        // after the tab takes no part in the search.
        for (size_t i = 0; m && i < m->items.size(); ++i)
            if (!(m->items[i].flags & (MF_SEPARATOR | MF_BITMAP)) &&
                mnemonicOf(splitTab(m->items[i].text).first) == letter) {
                select(int(i));
                choose(int(i));
                return;
            }
        sys().host.beep();
        return;
    }
    Window* o = find(tracker()->owner);
    // Null while only the system menu is tracked; the loop is then skipped and the character just
    // beeps.
    Menu* bar = o && tracker()->bar ? findMenu(o->menu) : nullptr;
    for (size_t i = 0; bar && i < bar->items.size(); ++i)
        if (mnemonicOf(bar->items[i].text) == letter) {
            openBarItem(int(i), true);
            return;
        }
    sys().host.beep();
}

// Enter or Down on a selected place without its menu open.
void openSelected() {
    if (tracker()->atSysBox) selectSysBox(true);
    else
        openBarItem(tracker()->barItem, true);
}

void onKey(int key, bool alt) {
    switch (key) {
        case VK_ESCAPE:
            // Out of the popup to its title, still selected in the bar; from
            // the bar, out of the menu.
            if (tracker()->popupWindow && tracker()->bar) {
                closePopup();
                redrawBar();
                if (Window* o = find(tracker()->owner); o && tracker()->atSysBox) paintSysMenuBox(*o);
            } else {
                // With the system menu open and no bar being tracked there is no title to fall
                // back to, so Escape ends the tracking at once.
                tracker()->done = true;
            }
            return;
        case VK_MENU:
        case VK_F10:
            tracker()->done = true;
            return;
        case VK_UP:
            if (tracker()->popupWindow) moveSelection(-1);
            return;
        case VK_DOWN:
            if (tracker()->popupWindow) moveSelection(1);
            else
                openSelected();
            return;
        case VK_LEFT:
        case VK_RIGHT:
            moveAcrossBar(key == VK_LEFT ? -1 : 1);
            return;
        case VK_RETURN:
            // With nothing selected the index is -1, which choose ignores, so Enter leaves the
            // popup open.
            if (tracker()->popupWindow) choose(tracker()->selected);
            else if (tracker()->bar)
                openSelected();
            return;
        default:
            break;
    }
    // A letter or digit without Alt comes again as its character, which
    // chooses (see onCharacter); with Alt held the host types none, so the
    // key itself does.
    bool letter = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    if (letter && alt) onCharacter(static_cast<unsigned char>(key));
}

// The loop itself. Returns when a command was chosen or the menu dismissed.
void runTracker(bool startedByMouse) {
    // A start by mouse means that the button which opened the menu is still down, so dragging
    // works from the first move.
    bool buttonHeld = startedByMouse;
    host::Event e;
    // The loop also ends when no further event can be had; nothing is chosen then, and no command
    // is posted.
    while (!tracker()->done && nextRawEvent(e)) {
        POINT p{e.x, e.y};
        switch (e.type) {
            case host::EventType::MouseMove: {
                int bi = barItemAt(p);
                // Moving over another title switches to it only with a popup open or the button
                // held; a title merely selected from the keyboard is not disturbed by the mouse.
                if (bi >= 0 && bi != tracker()->barItem && (tracker()->popupWindow || buttonHeld))
                    openBarItem(bi, false);
                else if (int pi = popupItemAt(p); pi >= 0 || tracker()->popupWindow) {
                    // Dragging off the popup clears the selection, while moving off it with the
                    // button up keeps the last item highlighted.
                    if (pi >= 0 || buttonHeld) select(pi);
                }
                break;
            }
            case host::EventType::MouseDown: {
                buttonHeld = true;
                int bi = barItemAt(p);
                if (bi >= 0) {
                    // A press on the title whose popup is open closes the menu.
                    if (bi == tracker()->barItem && tracker()->popupWindow) tracker()->done = true;
                    else
                        openBarItem(bi, false);
                } else if (!tracker()->bar && onSysBox(p) && e.time - tracker()->openedAt <= 500) {
                    // A double click on the system-menu box closes the
                    // window; on an icon it restores it.
                    Window* o = find(tracker()->owner);
                    // With openedAt 1000, a press at 1400 is 400 later and counts as the second
                    // click. One at 1600 goes on to the tests below, and on the box it leaves the
                    // menu open.
                    tracker()->chosenMessage = WM_SYSCOMMAND;
                    tracker()->chosenId = o && o->minimized ? SC_RESTORE : SC_CLOSE;
                    tracker()->done = true;
                } else if (popupItemAt(p) >= 0) {
                    select(popupItemAt(p));
                } else if (!onSysBox(p)) {
                    tracker()->done = true;
                }
                break;
            }
            case host::EventType::MouseUp: {
                buttonHeld = false;
                // Releasing the button anywhere but on an item leaves the menu up, so a plain
                // click on a title opens its popup to stay.
                if (int pi = popupItemAt(p); pi >= 0) choose(pi);
                break;
            }
            case host::EventType::KeyDown:
                // Ctrl together with Alt is not taken as Alt, so onKey does not choose by the key
                // itself and leaves it to the character event.
                onKey(e.key, e.alt && !e.ctrl);
                break;
            case host::EventType::Char:
                onCharacter(e.ch);
                break;
            default:
                break;
        }
    }
}

void finishTracking(MenuTracker& t) {
    // Must come first, as closePopup finds the window through the tracker that is cleared below.
    closePopup();
    WORD owner = t.owner;
    bool hadBar = t.bar, hadBox = t.atSysBox;
    UINT message = t.chosenMessage, id = t.chosenId;
    // Cleared before the repaint, so that trackedBarItem and sysMenuBoxSelected already report
    // nothing selected.
    sys().menuTracker = nullptr;
    if (Window* o = find(owner)) {
        if (hadBox) paintSysMenuBox(*o);
        if (hadBar && frameOf(*o).menu) paintMenuBar(*o, -1);
    }
    // Posted and not sent, so the owner handles the command from its message queue, after the menu
    // is gone.
    if (message == WM_SYSCOMMAND) postMessage(owner, WM_SYSCOMMAND, WPARAM(id), 0);
    else if (message == WM_COMMAND)
        postMessage(owner, WM_COMMAND, WPARAM(id), 0);
}

}  // namespace

Menu* findMenu(WORD handle) {
    auto it = menus().find(handle);
    return it == menus().end() ? nullptr : &it->second;
}

// Returns 0 when no handle can be had.
WORD createMenu() {
    WORD h = kernel::handles().allocate(kernel::HandleKind::Menu);
    if (h) menus()[h] = Menu{};
    return h;
}

// Destroys the menu and, through MF_POPUP items, the menus below it; an unknown handle is ignored.
// Each menu leaves the map before its popups are visited, so one that leads back to its parent
// ends the recursion there.
void destroyMenu(WORD handle) {
    Menu* m = findMenu(handle);
    if (!m) return;
    // Copied out first, because erasing the menu frees its item list.
    std::vector<WORD> popups;
    for (const MenuItem& item : m->items)
        if (item.flags & MF_POPUP) popups.push_back(item.popup);
    menus().erase(handle);
    kernel::handles().release(handle);
    for (WORD p : popups) destroyMenu(p);
}

void destroyMenuOf(Window& w) {
    if (w.menu) destroyMenu(std::exchange(w.menu, 0));
    if (w.sysMenu) destroyMenu(std::exchange(w.sysMenu, 0));
}

// Makes the system menu on first use and keeps it in the window; it is made anew if the stored
// handle no longer names a menu.
WORD systemMenuOf(Window& w) {
    if (w.sysMenu && findMenu(w.sysMenu)) return w.sysMenu;
    WORD h = createMenu();
    Menu& m = *findMenu(h);
    // Makes choose report WM_SYSCOMMAND, and openPopup bring the grey flags up to date.
    m.system = true;
    m.items = {
        {MF_STRING, SC_RESTORE, "&Restore", 0, 0},
        {MF_STRING, SC_MOVE, "&Move", 0, 0},
        {MF_STRING, SC_SIZE, "&Size", 0, 0},
        {MF_STRING, SC_MINIMIZE, "Mi&nimize", 0, 0},
        {MF_STRING, SC_MAXIMIZE, "Ma&ximize", 0, 0},
        {MF_SEPARATOR, 0, "", 0, 0},
        {MF_STRING, SC_CLOSE, "&Close\tAlt+F4", 0, 0},
        {MF_SEPARATOR, 0, "", 0, 0},
        {MF_STRING, SC_TASKLIST, "S&witch To...\tCtrl+Esc", 0, 0},
    };
    updateSystemMenu(w, m);
    w.sysMenu = h;
    return h;
}

bool isMenuWindow(const Window& w) { return w.cls && w.cls->name == menuClassName; }

namespace {

// The item's place on the bar, from the left end x of it; its caption is
// left laid out in the system's text layout.
geom::Rect layOutBarItem(const MenuItem& item, const geom::Rect& bar, int x) {
    TextLayout& layout = sys().textLayout;
    int width = gdi::textWidth(menuFont(), layout.line(layOutCaption(item.text, layout))) + 2 * barPadding;
    // The bar's lowest row is left out, as paintMenuBar draws the border line there. A title 30
    // wide at x 0 takes 30 + 16 = 46 pixels.
    return {x, bar.top, x + width, bar.bottom - 1};
}

}  // namespace

// Each title starts where the one before ends, in window coordinates. The result is empty without
// a menu or a visible bar, so callers must not index it unchecked.
std::vector<geom::Rect> menuBarItems(const Window& w) {
    std::vector<geom::Rect> out;
    Menu* m = findMenu(w.menu);
    geom::Rect bar = menuBar(w);
    if (!m || bar.empty()) return out;
    int x = bar.left;
    for (const MenuItem& item : m->items) x = out.emplace_back(layOutBarItem(item, bar, x)).right;
    return out;
}

void paintMenuBar(Window& w, int highlighted) {
    Menu* m = findMenu(w.menu);
    geom::Rect bar = menuBar(w);
    if (bar.empty()) return;
    System& s = sys();
    const geom::Rect wr = screenRect(w);
    gdi::Painter p(s.screen, wr.left, wr.top, visibleRegion(w, false));
    p.fill(bar, sysPixel(COLOR_MENU));
    p.fill({bar.left, bar.bottom - 1, bar.right, bar.bottom}, sysPixel(COLOR_WINDOWFRAME));
    // The bar's background and border are painted even when the menu itself no longer exists.
    if (!m) return;
    // Titles that do not fit stay within the bar instead of running over the frame.
    p.clipTo(bar);
    int x = bar.left;
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& item = m->items[i];
        const geom::Rect r = layOutBarItem(item, bar, x);
        x = r.right;
        bool hot = int(i) == highlighted;
        if (hot) p.fill(r, sysPixel(COLOR_HIGHLIGHT));
        const COLORREF color = sysColor((item.flags & MF_GRAYED) ? COLOR_GRAYTEXT
                                        : hot                    ? COLOR_HIGHLIGHTTEXT
                                                                 : COLOR_MENUTEXT);
        // layOutBarItem has just left this item's caption as the layout's one line, so it is drawn
        // without laying it out twice.
        const TextLine& caption = s.textLayout.lines.front();
        p.text(r.left + barPadding, r.top + (r.height() - menuFont().height) / 2, menuFont(),
               s.textLayout.line(caption), caption.underline, color, nullptr);
    }
}

void trackMenuBar(Window& w, int item, bool byKeyboard) {
    // One menu is tracked at a time; a second start from within a handler is ignored.
    if (tracker() || !findMenu(w.menu)) return;
    MenuTracker t;
    t.owner = w.handle;
    t.bar = true;
    // Declared after t and so destroyed before it, which keeps menuTracker from pointing at a dead
    // tracker.
    TrackerScope scope(t);
    send(&w, WM_INITMENU, w.menu, 0);
    // The WM_INITMENU handler may have destroyed the window; the scope then clears the tracker on
    // the way out.
    if (!find(t.owner)) return;
    if (byKeyboard && item < 0) {
        // The first title is highlighted with no popup open, waiting for an arrow, Enter or a
        // letter.
        t.barItem = 0;
        redrawBar();
    } else {
        openBarItem(item, byKeyboard);
    }
    runTracker(!byKeyboard);
    finishTracking(t);
}

void trackSystemMenu(Window& w, bool byMouse) {
    if (tracker()) return;
    MenuTracker t;
    t.owner = w.handle;
    t.bar = false;
    t.atSysBox = true;
    t.openedAt = sys().lastTime;
    TrackerScope scope(t);
    // The system menu is created here if need be, so the owner can adjust it before it opens.
    send(&w, WM_INITMENU, systemMenuOf(w), 0);
    Window* again = find(t.owner);
    if (!again) return;
    openSystemPopup(*again);
    if (!byMouse) moveSelection(1);
    runTracker(byMouse);
    finishTracking(t);
}

// A space asks for the system menu, 0 for the bar with nothing open, and any other character for
// the title with that mnemonic. Without a bar, 0 is passed over silently while a character beeps.
void keyMenu(Window& w, char key) {
    if (key == ' ') {
        if (w.style & WS_SYSMENU) trackSystemMenu(w, false);
        return;
    }
    Menu* bar = frameOf(w).menu ? findMenu(w.menu) : nullptr;
    if (!bar) {
        if (key) sys().host.beep();
        return;
    }
    if (!key) {
        trackMenuBar(w, -1, true);
        return;
    }
    for (size_t i = 0; i < bar->items.size(); ++i)
        if (mnemonicOf(bar->items[i].text) == char(std::tolower(static_cast<unsigned char>(key)))) {
            trackMenuBar(w, int(i), true);
            return;
        }
    sys().host.beep();
}

int trackedBarItem(const Window& w) {
    return tracker() && tracker()->bar && tracker()->owner == w.handle ? tracker()->barItem : -1;
}

bool sysMenuBoxSelected(const Window& w) { return tracker() && tracker()->owner == w.handle && tracker()->atSysBox; }

// Gives the open popup's items with their places in screen coordinates, or an empty list when none
// is open.
std::vector<OpenMenuItem> openMenuItems() {
    std::vector<OpenMenuItem> out;
    if (!tracker()) return out;
    Window* pw = find(tracker()->popupWindow);
    Menu* m = findMenu(tracker()->popupMenu);
    if (!pw || !m) return out;
    geom::Rect r = screenRect(*pw);
    PopupLayout l = layoutPopup(*m);
    for (size_t i = 0; i < m->items.size(); ++i)
        out.push_back({m->items[i].text, m->items[i].id, m->items[i].flags, l.items[i].offset(r.left, r.top)});
    return out;
}

void registerMenuClass() { registerClass(menuClassName, menuWindowProc, 0, false); }

}  // namespace user

using namespace user;

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    Window* w = find(hwnd);
    if (!w || !(w->style & WS_SYSMENU)) return nullptr;
    // Dropping the menu is enough to revert it: systemMenuOf builds the standard one when it is
    // next needed. Null is returned in this case too.
    if (revert) {
        if (w->sysMenu) destroyMenu(std::exchange(w->sysMenu, 0));
        return nullptr;
    }
    return MAKE_HANDLE(HMENU, systemMenuOf(*w));
}

namespace {

WORD buildMenu(const std::vector<MenuTemplateItem>& items, int depth) {
    WORD h = createMenu();
    if (!h) return 0;
    for (const MenuTemplateItem& t : items) {
        MenuItem item;
        // MF_END only marks the last entry of a list in the template and says nothing about the
        // item.
        item.flags = t.flags & ~UINT(MF_END);
        item.id = t.id;
        item.text = t.text;
        if (t.flags & MF_POPUP) {
            // The depth limit bounds the recursion for deeply nested templates. The top menu is
            // depth 0, so menus exist down to depth 8, and an item that would open a deeper one is
            // left out.
            item.popup = depth < 8 ? buildMenu(t.items, depth + 1) : 0;
            if (!item.popup) continue;
        } else if (t.id == 0 && t.text.empty()) {
            item.flags |= MF_SEPARATOR;
        }
        if (Menu* m = findMenu(h)) m->items.push_back(std::move(item));
    }
    return h;
}

}  // namespace

HMENU LoadMenu(HINSTANCE instance, LPCSTR name) {
    HRSRC res = FindResource(instance, name, RT_MENU);
    if (!res) return nullptr;
    HGLOBAL g = LoadResource(instance, res);
    const void* data = LockResource(g);
    std::optional<std::vector<MenuTemplateItem>> items;
    // Must run before the resource is unlocked and freed, since it reads the resource's own bytes.
    if (data) items = parseMenuTemplate({static_cast<const uint8_t*>(data), SizeofResource(instance, res)});
    UnlockResource(g);
    FreeResource(g);
    // Covers both a resource that could not be locked and a template that could not be parsed.
    if (!items) return nullptr;
    return MAKE_HANDLE(HMENU, buildMenu(*items, 0));
}

BOOL AppendMenu(HMENU hmenu, UINT flags, UINT id, LPCSTR newItem) {
    Menu* m = findMenu(HANDLE_VALUE(hmenu));
    if (!m) return FALSE;
    MenuItem item;
    // These flags tell how to add the item, not what it is, so they are not stored.
    item.flags = flags & ~UINT(MF_APPEND | MF_BYPOSITION);
    item.id = id;
    if (flags & MF_BITMAP) {
        // With MF_BITMAP the pointer argument carries a bitmap handle and must not be read as
        // text.
        item.bitmap = HANDLE_VALUE(newItem);
    } else {
        if (flags & MF_POPUP) {
            // With MF_POPUP the id is the popup's handle. An unknown one fails before anything is
            // added; an accepted one is destroyed along with this menu by destroyMenu.
            item.popup = WORD(id);
            if (!findMenu(item.popup)) return FALSE;
        }
        if (!(flags & MF_SEPARATOR) && newItem) item.text = newItem;
    }
    m->items.push_back(std::move(item));
    return TRUE;
}

// Bars and popups are the same kind of menu; how one is attached decides how it is shown.
HMENU CreateMenu() { return MAKE_HANDLE(HMENU, createMenu()); }
HMENU CreatePopupMenu() { return MAKE_HANDLE(HMENU, createMenu()); }

int GetMenuItemCount(HMENU hmenu) {
    Menu* m = findMenu(HANDLE_VALUE(hmenu));
    // -1 tells an unknown handle from an empty menu, which gives 0.
    return m ? int(m->items.size()) : -1;
}

BOOL DestroyMenu(HMENU hmenu) {
    // destroyMenu passes over unknown handles without a word, so the failure has to be detected
    // here.
    if (!findMenu(HANDLE_VALUE(hmenu))) return FALSE;
    destroyMenu(HANDLE_VALUE(hmenu));
    return TRUE;
}
