// The list box tests' own program: one modal box of the fixtures, its
// procedure recording what the box hears from its lists, and looks at the
// lists from outside.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/geometry.h"
#include "platform/host.h"
#include "platform/kernel/resource_table.h"
#include "win16.h"

const kernel::ResourceTable& listBoxFixtures();

namespace lbtest {

struct Box {
    HWND hwnd = nullptr;
    std::function<void(HWND)> fill;  // called at WM_INITDIALOG
    HBRUSH listBrush = nullptr;      // the answer to CTLCOLOR_LISTBOX, if set
    // Asked first for every message; a nonzero answer is the procedure's.
    std::function<DWORD(HWND, UINT, WPARAM, LPARAM)> handler;
    std::vector<std::pair<int, int>> notes;    // (id, code) of each WM_COMMAND from a list
    std::vector<std::pair<int, int>> colours;  // (kind, id of the asking control) of each WM_CTLCOLOR

    HWND item(int id) const { return GetDlgItem(hwnd, id); }
};

// Runs the template as a modal box on a 640 x 480 screen with the fixtures'
// resources; Exit and Escape end it. Returns the run's exit status.
int runBox(host::Host& host, const char* templateName, Box& box);
// Runs the box, calls body once it is up and idle, then ends it by Escape.
void whileShown(const char* templateName, Box& box, const std::function<void(Box&)>& body);

// WinMain for the same box, for runs that set up their own platform::Program.
int PASCAL boxWinMain(HINSTANCE instance, HINSTANCE, LPSTR, int);
void setBoxForWinMain(const char* templateName, Box* box);

void addItems(HWND list, int count);  // "Item 0", "Item 1", ...
std::vector<std::string> itemsOf(HWND list);
geom::Rect windowRect(HWND window);
// The centre of an item in screen pixels (it may lie outside the box).
POINT itemCentre(HWND list, int index);

}  // namespace lbtest
