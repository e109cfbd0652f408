// Menus: the menu objects and their functions, the menu bar of a window,
// the system menu, and the modal loop that tracks a menu by mouse and keys.
#pragma once

#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/user/windows/system.h"

namespace user {

Menu* findMenu(WORD handle);
WORD createMenu();
void destroyMenu(WORD handle);  // and the popups it holds
void destroyMenuOf(Window& w);  // its menu bar and its system menu
WORD systemMenuOf(Window& w);   // made on first use

bool isMenuWindow(const Window& w);

// The menu bar's items, in window coordinates.
std::vector<geom::Rect> menuBarItems(const Window& w);
void paintMenuBar(Window& w, int highlighted);

// Tracking. A command chosen is posted to the window as WM_COMMAND, or as
// WM_SYSCOMMAND from the system menu.
void trackMenuBar(Window& w, int item, bool byKeyboard);
void trackSystemMenu(Window& w, bool byMouse);
// The keyboard's way into the menu: Alt alone (key 0), Alt+letter, Alt+Space.
void keyMenu(Window& w, char key);

// The bar item a menu being tracked highlights in the window's bar, or -1;
// whether the window's system-menu box is selected, its menu open or not.
int trackedBarItem(const Window& w);
bool sysMenuBoxSelected(const Window& w);

// What the open popup shows, for the script runner: item texts (as in the
// menu, with "&"), ids, and screen rectangles. Empty when no menu is open.
struct OpenMenuItem {
    std::string text;
    UINT id;
    UINT flags;
    geom::Rect rect;
};
std::vector<OpenMenuItem> openMenuItems();

void registerMenuClass();

}  // namespace user
