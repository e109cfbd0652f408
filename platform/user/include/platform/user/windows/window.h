// Making, placing, showing and destroying windows, and the geometry of the
// window tree.
#pragma once

#include <string>

#include "platform/user/windows/system.h"

namespace user {

struct CreateParams {
    std::string className;
    std::string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    geom::Rect rect;  // child: parent client coordinates; popup: screen
    WORD parent = 0;  // child: its parent; popup: its owner
    int id = 0;
    WORD menu = 0;
    bool engine = false;
    LPVOID createParam = nullptr;
};

// Makes the window and sends WM_NCCREATE and WM_CREATE; shows it when its
// style says WS_VISIBLE. Returns 0 if the class is unknown or creation was
// refused.
WORD createWindow(const CreateParams& params);
void destroyWindow(WORD handle);

Window* topLevelOf(Window* w);
Window* parentOf(const Window& w);
geom::Rect screenRect(const Window& w);
geom::Rect screenClient(const Window& w);
// The client rectangle in its own coordinates: (0, 0, width, height).
geom::Rect clientArea(const Window& w);

// The window's rectangle and its client, from its style and menu.
void setRect(Window& w, const geom::Rect& rect);
void moveWindow(Window& w, const geom::Rect& rect, bool repaint);
void showWindow(Window& w, bool show, bool activate);
void bringToTop(Window& w);
bool reallyVisible(const Window& w);  // it and every ancestor visible

// Whether the window or one it owns, directly or not, is this one.
bool ownsOrIs(const Window& owner, const Window& w);

LRESULT send(Window* w, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace user
