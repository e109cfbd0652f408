// A look at the platform's state from outside the program, for hosts that
// automate it (the script runner): windows, controls, what was painted,
// help requests, live objects, and where to click.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "win16.h"

namespace inspect {

struct Control {
    WORD handle;
    int id;
    std::string className;
    std::string text;
    geom::Rect rect;  // screen
    bool visible, enabled, focus, checked, isDefault;
    // For a list box: its entries, the selected one (-1 for none), the first
    // shown, and the screen rectangles of the entries shown from the top,
    // within its client area.
    bool isList = false;
    std::vector<std::string> items{};
    int selected = -1, top = 0;
    std::vector<geom::Rect> shownItems{};
};

struct TextOutCall {
    int x, y;
    COLORREF color;
    std::string text;
};

struct Blit {
    int x, y, w, h;
};

struct Window {
    WORD handle;
    std::string title;
    std::optional<std::string> templateName;
    geom::Rect rect, client;  // screen
    bool active, enabled, minimized;
    std::vector<Control> controls;
    std::vector<TextOutCall> text;
    std::vector<Blit> blits;
};

struct Objects {
    int brush, bitmap, palette, dc, icon, procinstance, pen, font;
};

struct HelpRequest {
    std::string command, file, data;
};

// Visible top-level windows of the screen, the top of the Z order first;
// menus are not windows here.
std::vector<Window> windows();
std::optional<Window> activeWindow();
Objects objects();
std::vector<HelpRequest> helpRequests();
struct Size {
    int width, height;
};
Size screenSize();

// Places to click, in screen pixels.
struct MenuItemPlace {
    std::string text;
    UINT id;
    geom::Rect rect;
};
std::vector<MenuItemPlace> menuBar(WORD window);
std::vector<MenuItemPlace> openMenu();
std::optional<geom::Rect> systemMenuBox(WORD window);
std::optional<geom::Rect> caption(WORD window);
// The top-level window that shows at a point of the screen, or 0.
WORD windowAt(int x, int y);
// Whether a press at a point of the screen reaches the window (a control
// or a top-level window) or one of its children: the point is on the
// screen and nothing covers the window there.
bool reaches(int x, int y, WORD window);
// The point of rect on the screen where a press reaches target (0: any
// point of rect on the screen counts), nearest the middle of rect: the
// middle itself when it does. Nothing when no point does.
struct Point {
    int x, y;
};
std::optional<Point> pointReaching(const geom::Rect& rect, WORD target);

}  // namespace inspect
