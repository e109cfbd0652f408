// The non-client area of top-level windows as Windows 3.1 draws it: frames,
// caption with its system-menu and minimise boxes, the menu bar; hit-testing;
// moving, sizing, minimising to an icon and restoring.
#pragma once

#include "platform/user/windows/system.h"

namespace user {

constexpr int captionHeight = 18;  // the caption bar, without the line under it
constexpr int menuBarHeight = 18;  // the menu bar, with the line under it
constexpr int boxWidth = 18;       // the system-menu and minimise boxes
constexpr int iconSize = 32;
constexpr int iconSlotWidth = 75;
constexpr int iconSlotHeight = 64;

struct Frame {
    int left = 0, top = 0, right = 0, bottom = 0;  // thickness of the non-client area per side
    int border = 0;                                // frame thickness
    bool caption = false;
    bool menu = false;
};

Frame frameOf(DWORD style, DWORD exStyle, bool hasMenu);
Frame frameOf(const Window& w);
geom::Rect windowFromClient(const geom::Rect& client, DWORD style, DWORD exStyle, bool hasMenu);

// Parts of a window, in window coordinates (0, 0 = the window's top left).
geom::Rect captionBar(const Window& w);
geom::Rect sysMenuBox(const Window& w);
geom::Rect minimizeBox(const Window& w);
geom::Rect maximizeBox(const Window& w);
geom::Rect menuBar(const Window& w);

int hitTest(const Window& w, POINT screen);
void paintNonClient(Window& w);
// The system-menu box alone, pressed while the window's system menu is open.
void paintSysMenuBox(Window& w);

// Where the icon of a minimised window and its title go.
geom::Rect iconRect(const Window& w);
geom::Rect iconTitleRect(const Window& w);
void minimize(Window& w);
// A maximised window fills the screen (WS_MAXIMIZE) until it is restored.
void maximize(Window& w);
void restore(Window& w);

// Modal mouse loops: moving by the caption and sizing by the frame.
void trackMove(Window& w, POINT start);
void trackSize(Window& w, int hit, POINT start);
// The same loops from the system menu's Move and Size: the arrows move the
// outline (sizing: the first arrow picks the edge), Enter drops it.
void keyMove(Window& w);
void keySize(Window& w);
// Pressing the minimise box: true when released over it.
bool trackBox(Window& w, geom::Rect box);

}  // namespace user
