// The desktop window behind all others: the background colour and the
// titles under the icons of minimised windows.
#include "controls/controls.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/painter.h"
#include "platform/user/look/draw.h"
#include "platform/user/windows/window.h"
#include "windows/nonclient.h"

namespace user {
namespace {

// Handles only painting; the rest, erasing to the background colour included, is left to
// DefWindowProc.
LRESULT CALLBACK desktopProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (gdi::Dc* dc = gdi::findDc(HANDLE_VALUE(hdc)); dc && dc->surface) {
        gdi::Painter p(*dc);
        const gdi::FontFace& font = gdi::sansSerif8Font();
        for (WORD h : sys().topLevels) {
            Window* t = find(h);
            if (!t || !t->visible() || !t->minimized) continue;
            geom::Rect r = iconTitleRect(*t);
            bool active = sys().active == h;
            // Only the active icon's title gets a filled bar; the others are written straight onto
            // the desktop.
            if (active) p.fill(r, sysPixel(COLOR_ACTIVECAPTION));
            p.text(r.left + 2, r.top, font, t->text, sysColor(active ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT), nullptr);
        }
    }
    // Called even when there was no surface to draw on, to match BeginPaint.
    EndPaint(hwnd, &ps);
    return 0;
}

}  // namespace

// The colour is given plus one because DefWindowProc subtracts one when it erases and takes zero
// as no background.
void registerDesktopClass() { registerClass("#32769", desktopProc, COLOR_BACKGROUND + 1, false); }

}  // namespace user
