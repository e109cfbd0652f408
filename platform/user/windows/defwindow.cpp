// The default handling of every message, as DefWindowProc gives it.
#include <algorithm>
#include <cstring>

#include "controls/scrollbar.h"
#include "menus/menu.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/painter.h"
#include "platform/user/look/draw.h"
#include "platform/user/windows/paint.h"
#include "platform/user/windows/window.h"
#include "windows/focus.h"
#include "windows/nonclient.h"

using namespace user;

namespace {

// Like the other system commands it leaves the low four bits free, and here they carry the
// hit-test code of the press.
constexpr UINT SC_MOUSEMENU = 0xF090;

// Copies at most max - 1 characters and always ends them with a zero: "Hello" with max 4 gives
// "Hel" and returns 3. The count returned leaves out the zero; without a buffer or room nothing is
// written.
LRESULT copyText(const std::string& text, WPARAM max, LPARAM buffer) {
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || max == 0) return 0;
    size_t n = std::min<size_t>(text.size(), size_t(max) - 1);
    std::memcpy(out, text.data(), n);
    out[n] = 0;
    return LRESULT(n);
}

// Turns the edge number in an SC_SIZE command, 1 to 8, back into a hit-test code. With HTLEFT as
// 10, a command of 0xF008 gives 8 + 10 - 1 = 17, HTBOTTOMRIGHT.
int sizeHitOf(WPARAM command) { return int(command & 0x000F) + HTLEFT - 1; }

// Carries out a WM_SYSCOMMAND. The low four bits of wParam say which part of the frame was hit, if
// any; lParam holds the mouse position in screen coordinates, or the character for SC_KEYMENU.
void sysCommand(Window& w, WPARAM wParam, LPARAM lParam) {
    WORD h = w.handle;
    // The halves are read as signed, because a point left of or above the screen is negative:
    // 0xFFFE means -2.
    POINT at{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
    switch (wParam & 0xFFF0) {
        // With a hit-test code the mouse drags; without one (the system
        // menu's Move and Size) the keyboard does.
        case SC_MOVE:
            // A maximised window stays where it is, by mouse or by keyboard.
            if (w.style & WS_MAXIMIZE) break;
            if ((wParam & 0x000F) == HTCAPTION) trackMove(w, at);
            else
                keyMove(w);
            break;
        case SC_SIZE:
            // Sizing needs a thick frame, and is refused while maximised.
            if (!(w.style & WS_THICKFRAME) || (w.style & WS_MAXIMIZE)) break;
            if (wParam & 0x000F) trackSize(w, sizeHitOf(wParam), at);
            else
                keySize(w);
            break;
        case SC_MINIMIZE:
            if (w.style & WS_MINIMIZEBOX) minimize(w);
            break;
        case SC_MAXIMIZE:
            if (w.style & WS_MAXIMIZEBOX) maximize(w);
            break;
        case SC_RESTORE:
            restore(w);
            break;
        case SC_CLOSE:
            // Goes through WM_CLOSE rather than destroying the window, so its procedure can ask
            // the user or refuse.
            send(&w, WM_CLOSE, 0, 0);
            break;
        case SC_MOUSEMENU:
            if ((wParam & 0x000F) == HTSYSMENU) {
                trackSystemMenu(w, true);
            } else {
                // The bar's items are in window coordinates and the mouse in screen coordinates,
                // so each rectangle is shifted by the window's corner before the test.
                geom::Rect wr = screenRect(w);
                std::vector<geom::Rect> items = menuBarItems(w);
                for (size_t i = 0; i < items.size(); ++i)
                    if (items[i].offset(wr.left, wr.top).contains(at.x, at.y)) trackMenuBar(w, int(i), false);
            }
            break;
        case SC_KEYMENU:
            keyMenu(w, char(LOWORD(lParam)));
            break;
        default:
            break;
    }
    (void)h;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    // System keys pressed in a child act on the top-level window around it, which is the one with
    // the menu and the close command.
    Window* top = topLevelOf(w);
    switch (message) {
        case WM_NCCREATE:
            return TRUE;
        case WM_NCPAINT:
            paintNonClient(*w);
            return 0;
        case WM_NCACTIVATE:
            w->ncDirty = true;
            return TRUE;
        case WM_NCHITTEST:
            return hitTest(*w, POINT{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))});
        case WM_NCLBUTTONDOWN:
            // Presses on the frame are mostly turned into WM_SYSCOMMAND and sent back to the
            // window, so its procedure sees the command before sysCommand carries it out.
            switch (int(wParam)) {
                case HTCAPTION:
                    return send(w, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lParam);
                case HTSYSMENU:
                    return send(w, WM_SYSCOMMAND, SC_MOUSEMENU + HTSYSMENU, lParam);
                case HTMENU:
                    return send(w, WM_SYSCOMMAND, SC_MOUSEMENU + HTMENU, lParam);
                case HTMINBUTTON:
                    // The command is sent only if trackBox reports success, and the window is
                    // looked up again because it may not have outlived the tracking.
                    if (trackBox(*w, minimizeBox(*w))) send(find(hwnd), WM_SYSCOMMAND, SC_MINIMIZE, lParam);
                    return 0;
                case HTMAXBUTTON: {
                    // Chosen before the tracking starts, from the state the window had when the
                    // button went down.
                    WPARAM command = (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
                    if (trackBox(*w, maximizeBox(*w))) send(find(hwnd), WM_SYSCOMMAND, command, lParam);
                    return 0;
                }
                case HTVSCROLL:
                    trackVerticalBar(*w, POINT{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))});
                    return 0;
                default:
                    // Packs the edge into the low bits, counting from 1 so that zero can still
                    // mean sizing by keyboard: HTLEFT gives SC_SIZE + 1. sizeHitOf undoes this.
                    if (wParam >= HTLEFT && wParam <= HTBOTTOMRIGHT)
                        return send(w, WM_SYSCOMMAND, WPARAM(SC_SIZE + wParam - HTLEFT + 1), lParam);
                    return 0;
            }
        case WM_NCLBUTTONDBLCLK:
            if (wParam == HTSYSMENU) return send(w, WM_SYSCOMMAND, SC_CLOSE, lParam);
            // A quick second press on a scroll bar is just another press.
            if (wParam == HTVSCROLL) return send(w, WM_NCLBUTTONDOWN, wParam, lParam);
            // Tested before the maximise case, so a double click on an icon brings the window back
            // instead of maximising it.
            if (wParam == HTCAPTION && w->minimized) return send(w, WM_SYSCOMMAND, SC_RESTORE, lParam);
            // A double click on the caption maximises a window that can be, and
            // restores it, as in Windows (HelpWindow, MaximiseBoxFillsTheScreenAndRestores).
            if (wParam == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
                return send(w, WM_SYSCOMMAND, (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, lParam);
            return 0;
        case WM_SYSCOMMAND:
            sysCommand(*w, wParam, lParam);
            return 0;
        case WM_CLOSE:
            destroyWindow(w->handle);
            return 0;
        case WM_SYSKEYDOWN:
            // An active icon receives ordinary keys as system keys too, so Alt must be checked
            // here or F4 alone would close it.
            if (wParam == VK_F4 && sys().altDown && top) send(top, WM_SYSCOMMAND, SC_CLOSE, 0);
            else if (wParam == VK_F10 && top)
                send(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
            return 0;
        case WM_SYSKEYUP:
            // Alt pressed and released with nothing in between enters the menu bar.
            if (wParam == VK_MENU && (DWORD(lParam) & (1u << 29)) && top) send(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
            return 0;
        case WM_SYSCHAR:
            // The character travels in lParam, where keyMenu reads it; zero there stands for Alt
            // or F10 alone.
            if (top) send(top, WM_SYSCOMMAND, SC_KEYMENU, LPARAM(wParam));
            return 0;
        case WM_PAINT:
            if (!w->update.empty()) {
                // Validates what the window's own handling left unpainted; a
                // procedure that painted already leaves nothing, and its
                // record of that paint stays.
                PAINTSTRUCT ps;
                BeginPaint(hwnd, &ps);
                EndPaint(hwnd, &ps);
            }
            return 0;
        case WM_ERASEBKGND: {
            // The class keeps its colour index plus one, so zero can mean no background. Returning
            // 0 then reports that nothing was erased.
            if (!w->cls || !w->cls->background) return 0;
            gdi::Dc* d = gdi::findDc(WORD(wParam));
            if (!d) return 0;
            gdi::Painter p(*d);
            gdi::fillWithBrush(p, clientArea(*w), sysBrush(w->cls->background - 1));
            return 1;
        }
        case WM_SETTEXT:
            w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
            // A title is drawn in the frame, so changing it makes the frame stale.
            if (!w->isChild()) w->ncDirty = true;
            return TRUE;
        case WM_GETTEXT:
            return copyText(w->text, wParam, lParam);
        case WM_GETTEXTLENGTH:
            return LRESULT(w->text.size());
        case WM_CTLCOLOR: {
            gdi::Dc* d = gdi::findDc(WORD(wParam));
            int kind = HIWORD(lParam);
            // Scroll bars get their own brush, and the DC's colours are left alone.
            if (kind == CTLCOLOR_SCROLLBAR) return LRESULT(sysBrush(COLOR_SCROLLBAR));
            if (d) {
                d->bkColor = sysColor(COLOR_WINDOW);
                d->textColor = sysColor(COLOR_WINDOWTEXT);
            }
            return LRESULT(sysBrush(COLOR_WINDOW));
        }
        case WM_ACTIVATE:
            // When setActive sends this the window is already the active one, so setFocus does not
            // activate it a second time. Icons take no focus.
            if (LOWORD(wParam) != WA_INACTIVE && !w->minimized && !w->isChild()) setFocus(w);
            return 0;
        case WM_MOUSEACTIVATE:
            return 1;  // MA_ACTIVATE
        case WM_SETFONT:
            w->font = wParam;
            return 0;
        case WM_GETFONT:
            return w->font;
        case WM_QUERYDRAGICON:
            return w->cls ? w->cls->icon : 0;
        case WM_CANCELMODE:
            // Gives up the capture only if this window holds it, leaving another window's alone.
            if (sys().capture == w->handle) sys().capture = 0;
            return 0;
        default:
            return 0;
    }
}
