// Running one of the fixture boxes for the edit field tests: its procedure
// records what the box receives, ends the box on Cancel (Escape) and asks
// the test's own handler first. Each action runs at an idle point of its
// own; Escape follows the last.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/font.h"
#include "tests/platform/scripted_host.h"
#include "tests/platform/test_program.h"

namespace etest {

using ptest::Held;
using ptest::ScriptedHost;

using Action = std::function<void(ScriptedHost&, HWND)>;

struct BoxRun {
    ptest::Lines commands;  // the WM_COMMAND lines before the Escape that ends the box
    ptest::Lines colours;   // the WM_CTLCOLOR lines
    int beeps = 0;
    std::string clipboard;  // the host's clipboard at the end
};

BoxRun runBox(const char* templateName, const std::vector<Action>& actions, const std::string& clipboard = {},
              ptest::DialogHandler handler = {});

// Gives the field the focus and selects from start to end.
void focusField(HWND dlg, int id, int start, int end);
std::string textOf(HWND dlg, int id);
// EM_GETSEL: MAKELONG(start, end).
DWORD selectionOf(HWND dlg, int id);
// The control's rectangle on the screen.
geom::Rect rectOf(HWND dlg, int id);

// The text of an unscrolled field starts this far inside its outer edge:
// the 1-pixel border and a 1-pixel margin.
constexpr int textInset = 2;

// The screen point on the boundary before character pos of the field's
// text, halfway down the field; the field has the System font.
POINT pointBefore(HWND dlg, int id, size_t pos);

}  // namespace etest
