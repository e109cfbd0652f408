// The LISTBOX class: a single-selection list of strings, as Windows 3.1
// draws and drives it, with a vertical scroll bar that shows only while the
// list is longer than the box.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/painter.h"
#include "platform/user/controls/control_proc.h"
#include "platform/user/look/draw.h"
#include "platform/user/windows/paint.h"
#include "platform/user/windows/window.h"
#include "windows/focus.h"

namespace user {
namespace {

constexpr UINT dragTimer = 1;       // keeps a drag above or below the box scrolling
constexpr UINT dragInterval = 100;  // ms
constexpr int textIndent = 2;       // from the item's left edge to its text
constexpr int wheelLines = 3;       // items scrolled per notch of the wheel

struct ListState : ControlData {
    std::vector<std::string> items;
    int selected = -1;
    int caret = 0;          // the item that shows the focus rectangle
    int top = 0;            // the first item shown
    bool tracking = false;  // the left button went down on the list
    int outside = 0;        // and the mouse is above it (-1) or below it (1): the timer scrolls
};

ListState& state(Window& w) { return controlState<ListState>(w); }

int itemCount(Window& w) { return int(state(w).items.size()); }

int itemHeight(const Window& w) { return fontOf(w).height; }

// Whole items the client area holds; at least one, for paging.
int pageSize(const Window& w) { return std::max(1, w.client.height() / itemHeight(w)); }

int maxTop(Window& w) { return std::max(0, itemCount(w) - pageSize(w)); }

// An index in wParam: 16 bits, -1 meaning "none" or "the end".
int indexOf(WPARAM wParam) { return int16_t(wParam); }

void notify(HWND hwnd, WORD code) {
    Window* w = find(hwnd);
    if (!w || !(w->style & LBS_NOTIFY)) return;
    if (Window* p = parentOf(*w)) send(p, WM_COMMAND, WPARAM(w->id), MAKELPARAM(w->handle, code));
}

// The scroll bar's range covers the tops that keep the box full; with
// nothing to scroll the range is empty, which hides the bar.
void updateScrollBar(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    if (itemCount(*w) > pageSize(*w)) {
        int top = state(*w).top, last = maxTop(*w);
        SetScrollRange(hwnd, SB_VERT, 0, last, TRUE);
        SetScrollPos(hwnd, SB_VERT, top, TRUE);
    } else {
        SetScrollRange(hwnd, SB_VERT, 0, 0, TRUE);
    }
}

void setTop(HWND hwnd, int top) {
    Window* w = find(hwnd);
    if (!w) return;
    ListState& s = state(*w);
    top = std::clamp(top, 0, maxTop(*w));
    if (top == s.top) return;
    s.top = top;
    invalidateClient(*w, nullptr, true);
    SetScrollPos(hwnd, SB_VERT, top, TRUE);
}

void ensureVisible(HWND hwnd, int index) {
    Window* w = find(hwnd);
    if (!w || index < 0) return;
    int top = state(*w).top, page = pageSize(*w);
    if (index < top) setTop(hwnd, index);
    else if (index >= top + page)
        setTop(hwnd, index - page + 1);
}

// After the items or the size changed: the top in range and the bar to match.
void refit(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    ListState& s = state(*w);
    s.top = std::clamp(s.top, 0, maxTop(*w));
    s.caret = std::clamp(s.caret, 0, std::max(0, itemCount(*w) - 1));
    invalidateClient(*w, nullptr, true);
    updateScrollBar(hwnd);
}

// Selects an item (or none, with -1) and brings it into view. The parent
// hears of it when the user made the change and it is a change.
void select(HWND hwnd, int index, bool byUser) {
    Window* w = find(hwnd);
    if (!w) return;
    ListState& s = state(*w);
    bool changed = index != s.selected;
    s.selected = index;
    if (index >= 0) s.caret = index;
    invalidateClient(*w, nullptr, true);
    ensureVisible(hwnd, index);
    if (changed && byUser) notify(hwnd, LBN_SELCHANGE);
}

bool lessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

LRESULT insert(HWND hwnd, int index, const char* text) {
    Window* w = find(hwnd);
    ListState& s = state(*w);
    if (index == -1) index = itemCount(*w);
    if (index < 0 || index > itemCount(*w)) return LB_ERR;
    bool wasEmpty = s.items.empty();
    s.items.insert(s.items.begin() + index, text ? text : "");
    if (s.selected >= index) ++s.selected;
    if (s.caret >= index && !wasEmpty) ++s.caret;
    refit(hwnd);
    return index;
}

LRESULT add(HWND hwnd, const char* text) {
    Window* w = find(hwnd);
    if (!(w->style & LBS_SORT)) return insert(hwnd, -1, text);
    const std::vector<std::string>& items = state(*w).items;
    auto at = std::upper_bound(items.begin(), items.end(), std::string(text ? text : ""), lessNoCase);
    return insert(hwnd, int(at - items.begin()), text);
}

LRESULT remove(HWND hwnd, int index) {
    Window* w = find(hwnd);
    ListState& s = state(*w);
    if (index < 0 || index >= itemCount(*w)) return LB_ERR;
    s.items.erase(s.items.begin() + index);
    if (s.selected == index) s.selected = -1;
    else if (s.selected > index)
        --s.selected;
    if (s.caret > index) --s.caret;
    refit(hwnd);
    return itemCount(*w);
}

void resetContent(HWND hwnd) {
    Window* w = find(hwnd);
    ListState& s = state(*w);
    s.items.clear();
    s.selected = -1;
    s.caret = 0;
    s.top = 0;
    refit(hwnd);
}

// The item at a client row, or -1 where there is none.
int itemAt(Window& w, int y) {
    if (y < 0 || y >= w.client.height()) return -1;
    int i = state(w).top + y / itemHeight(w);
    return i < itemCount(w) ? i : -1;
}

// The button is held and the mouse at client row y: the item under it is
// selected; above or below the box the list scrolls one item that way.
void dragTo(HWND hwnd, int y) {
    Window* w = find(hwnd);
    if (!w || itemCount(*w) == 0) return;
    ListState& s = state(*w);
    int target;
    if (y < 0) target = s.top - 1;
    else if (y >= w->client.height())
        target = s.top + pageSize(*w);
    else
        target = s.top + y / itemHeight(*w);
    select(hwnd, std::clamp(target, 0, itemCount(*w) - 1), true);
}

void press(HWND hwnd, int y, bool twice) {
    setFocus(find(hwnd));
    Window* w = find(hwnd);
    if (!w) return;
    state(*w).tracking = true;
    SetCapture(hwnd);
    int item = itemAt(*w, y);
    if (item < 0) return;
    select(hwnd, item, true);
    if (twice) notify(hwnd, LBN_DBLCLK);
}

void stopTracking(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w || !state(*w).tracking) return;
    state(*w).tracking = false;
    state(*w).outside = 0;
    KillTimer(hwnd, dragTimer);
    if (sys().capture == w->handle) ReleaseCapture();
}

void keyDown(HWND hwnd, WPARAM key) {
    Window* w = find(hwnd);
    int n = itemCount(*w);
    if (n == 0) return;
    ListState& s = state(*w);
    // With nothing selected the first move selects the caret's item.
    int from = s.selected, step = pageSize(*w) > 1 ? pageSize(*w) - 1 : 1, target;
    switch (key) {
        case VK_UP:
            target = from < 0 ? s.caret : from - 1;
            break;
        case VK_DOWN:
            target = from < 0 ? s.caret : from + 1;
            break;
        case VK_PRIOR:
            target = from < 0 ? s.caret : from - step;
            break;
        case VK_NEXT:
            target = from < 0 ? s.caret : from + step;
            break;
        case VK_HOME:
            target = 0;
            break;
        case VK_END:
            target = n - 1;
            break;
        default:
            return;
    }
    select(hwnd, std::clamp(target, 0, n - 1), true);
}

// A typed character selects the next item that begins with it, ignoring
// case and going round from the end to the start.
void charTyped(HWND hwnd, unsigned char ch) {
    Window* w = find(hwnd);
    ListState& s = state(*w);
    int n = itemCount(*w);
    if (n == 0 || ch < ' ') return;
    int first = s.selected >= 0 ? s.selected + 1 : s.caret;
    for (int k = 0; k < n; ++k) {
        int i = (first + k) % n;
        const std::string& item = s.items[size_t(i)];
        if (!item.empty() && std::tolower(static_cast<unsigned char>(item[0])) == std::tolower(ch)) {
            select(hwnd, i, true);
            return;
        }
    }
}

void scrolled(HWND hwnd, WPARAM code, LPARAM lParam) {
    Window* w = find(hwnd);
    int top = state(*w).top, page = pageSize(*w);
    switch (code) {
        case SB_LINEUP:
            setTop(hwnd, top - 1);
            break;
        case SB_LINEDOWN:
            setTop(hwnd, top + 1);
            break;
        case SB_PAGEUP:
            setTop(hwnd, top - page);
            break;
        case SB_PAGEDOWN:
            setTop(hwnd, top + page);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            setTop(hwnd, int16_t(LOWORD(lParam)));
            break;
        case SB_TOP:
            setTop(hwnd, 0);
            break;
        case SB_BOTTOM:
            setTop(hwnd, maxTop(*w));
            break;
        default:
            break;
    }
}

// Unless told otherwise the box holds whole items only: its height is cut
// down to the last whole item.
void fitHeight(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w || (w->style & LBS_NOINTEGRALHEIGHT)) return;
    int height = w->client.height(), whole = height / itemHeight(*w) * itemHeight(*w);
    if (whole == 0 || whole == height) return;
    geom::Rect r = w->rect;
    r.bottom -= height - whole;
    moveWindow(*w, r, true);
}

LRESULT copyItem(Window& w, int index, LPARAM buffer) {
    ListState& s = state(w);
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || index < 0 || index >= itemCount(w)) return LB_ERR;
    const std::string& item = s.items[size_t(index)];
    std::memcpy(out, item.c_str(), item.size() + 1);
    return LRESULT(item.size());
}

LRESULT itemRect(Window& w, int index, LPARAM rect) {
    RECT* out = reinterpret_cast<RECT*>(rect);
    if (!out || index < 0 || index >= itemCount(w)) return LB_ERR;
    int y = (index - state(w).top) * itemHeight(w);
    *out = RECT{0, y, w.client.width(), y + itemHeight(w)};
    return LB_OKAY;
}

void paint(Window& w) {
    ControlPaint cp(w, CTLCOLOR_LISTBOX);
    Window* again = cp.window;
    gdi::Dc* dc = cp.dc;
    if (again && dc && dc->surface) {
        gdi::Painter p(*dc);
        geom::Rect client = clientArea(*again);
        gdi::fillWithBrush(p, client, cp.background);
        const ListState& s = state(*again);
        const gdi::FontFace& font = fontOf(*again);
        int height = font.height;
        const COLORREF text = again->enabled() ? dc->textColor : sysColor(COLOR_GRAYTEXT);
        bool focused = sys().focus == again->handle;
        for (int i = s.top, y = 0; i < int(s.items.size()) && y < client.height(); ++i, y += height) {
            const geom::Rect row{0, y, client.width(), y + height};
            bool selected = i == s.selected;
            if (selected) p.fill(row, sysPixel(COLOR_HIGHLIGHT));
            p.text(row.left + textIndent, row.top, font, s.items[size_t(i)],
                   selected ? sysColor(COLOR_HIGHLIGHTTEXT) : text, nullptr);
            if (focused && i == s.caret) p.dotted(row);
        }
        // An empty list that has the focus shows where its caret is.
        if (focused && s.items.empty()) p.dotted({0, 0, client.width(), height});
    }
}

LRESULT CALLBACK listBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    switch (message) {
        case WM_CREATE:
        case WM_SIZE:
            fitHeight(hwnd);
            refit(hwnd);
            return 0;
        case WM_SETFONT:
            w->font = wParam;
            fitHeight(hwnd);
            refit(hwnd);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case LB_ADDSTRING:
            return add(hwnd, reinterpret_cast<const char*>(lParam));
        case LB_INSERTSTRING:
            return insert(hwnd, indexOf(wParam), reinterpret_cast<const char*>(lParam));
        case LB_DELETESTRING:
            return remove(hwnd, indexOf(wParam));
        case LB_RESETCONTENT:
            resetContent(hwnd);
            return 0;
        case LB_GETCOUNT:
            return itemCount(*w);
        case LB_GETTEXT:
            return copyItem(*w, indexOf(wParam), lParam);
        case LB_GETTEXTLEN: {
            int i = indexOf(wParam);
            return i >= 0 && i < itemCount(*w) ? LRESULT(state(*w).items[size_t(i)].size()) : LB_ERR;
        }
        case LB_GETCURSEL:
            return state(*w).selected;
        case LB_SETCURSEL: {
            // Clearing the selection answers LB_ERR, as on Windows.
            int i = indexOf(wParam);
            if (i < -1 || i >= itemCount(*w)) return LB_ERR;
            select(hwnd, i, false);
            return i;
        }
        case LB_GETSEL: {
            int i = indexOf(wParam);
            if (i < 0 || i >= itemCount(*w)) return LB_ERR;
            return i == state(*w).selected ? 1 : 0;
        }
        case LB_GETTOPINDEX:
            return state(*w).top;
        case LB_SETTOPINDEX: {
            int i = indexOf(wParam);
            if (i < 0 || i >= itemCount(*w)) return LB_ERR;
            setTop(hwnd, i);
            return LB_OKAY;
        }
        case LB_GETITEMRECT:
            return itemRect(*w, indexOf(wParam), lParam);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            press(hwnd, int16_t(HIWORD(lParam)), message == WM_LBUTTONDBLCLK);
            return 0;
        case WM_MOUSEMOVE:
            if (ListState& s = state(*w); s.tracking) {
                // Inside the box the entry under the mouse is selected at
                // once; outside it one step now, then one a timer tick.
                int y = int16_t(HIWORD(lParam));
                int outside = y < 0 ? -1 : y >= w->client.height() ? 1 : 0;
                if (outside && outside == s.outside) return 0;
                s.outside = outside;
                if (outside) SetTimer(hwnd, dragTimer, dragInterval, nullptr);
                else
                    KillTimer(hwnd, dragTimer);
                dragTo(hwnd, y);
            }
            return 0;
        case WM_TIMER:
            if (wParam == dragTimer && state(*w).outside) dragTo(hwnd, sys().cursor.y - screenClient(*w).top);
            return 0;
        case WM_LBUTTONUP:
        case WM_CANCELMODE:
            stopTracking(hwnd);
            return 0;
        case WM_MOUSEWHEEL:
            setTop(hwnd, state(*w).top - int16_t(wParam) / 120 * wheelLines);
            return 0;
        case WM_VSCROLL:
            scrolled(hwnd, wParam, lParam);
            return 0;
        case WM_KEYDOWN:
            keyDown(hwnd, wParam);
            return 0;
        case WM_CHAR:
            charTyped(hwnd, static_cast<unsigned char>(wParam));
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
            invalidateClient(*w, nullptr, true);
            return 0;
        default:
            return controlDefault(hwnd, message, wParam, lParam, paint, true);
    }
}

}  // namespace

void registerListBoxClass() { registerClass("LISTBOX", listBoxProc, 0, true); }

}  // namespace user
