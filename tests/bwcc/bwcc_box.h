// Running one of the fixture boxes for the BWCC control tests: the box's
// procedure answers the colour requests as the program's input boxes do,
// checks Pk and W when the RadioBox opens, and ends on Cancel. Each action
// runs at an idle point of its own; Escape follows the last.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include "tests/platform/test_program.h"

namespace btest {

using Action = std::function<void(ptest::ScriptedHost&, HWND)>;

// The brushes and text colour the box answers WM_CTLCOLOR with.
struct Colours {
    COLORREF dialog = RGB(192, 192, 192);   // kinds 3 and 4
    COLORREF statics = RGB(192, 192, 192);  // kind 6
    COLORREF text = RGB(0, 0, 0);
};

struct BoxRun {
    ptest::Lines commands;  // the WM_COMMAND lines before the Escape that ends the box
    ptest::Lines colours;   // the WM_CTLCOLOR lines
};

BoxRun runBox(const char* templateName, const std::vector<Action>& actions, Colours colours = {});

// The radio buttons of the RadioBox that are checked, as BM_GETCHECK and
// the inspector both say.
std::set<int> checkedRadios(HWND dlg);

gdi::Pixel pixelOf(COLORREF c);
// The control's rectangle on the screen.
geom::Rect rectOf(HWND dlg, int id);

}  // namespace btest
