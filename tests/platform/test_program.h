// A test's own program on the platform: its WinMain, its dialog procedures
// (lambdas that record what their boxes receive), and looks at the windows
// it has on the screen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/inspect.h"
#include "platform/kernel/resource_table.h"
#include "tests/platform/message_log.h"
#include "tests/platform/scripted_host.h"
#include "win16.h"

const kernel::ResourceTable& platformFixtures();

namespace ptest {

// Runs main as the program's WinMain on a 640 x 480 screen, with the
// fixtures' resources in its module; returns the run's exit status.
int runProgram(ScriptedHost& host, std::function<int(HINSTANCE)> main);

// A dialog procedure's body: nonzero when it handled the message, the brush
// for a colour request.
using DialogHandler = std::function<DWORD(HWND, UINT, WPARAM, LPARAM)>;

// The dialog procedures of one test. Each records every message its box
// receives in the log under the box's name, then asks its handler. The
// procedures work while this object lives.
class Boxes {
public:
    explicit Boxes(MessageLog& log) : log_(log) {}
    ~Boxes();
    Boxes(const Boxes&) = delete;
    Boxes& operator=(const Boxes&) = delete;

    DLGPROC proc(const std::string& box, DialogHandler handler = {});
    // A box that ends on Cancel and answers its WM_INITDIALOG and commands.
    DLGPROC endingOnCancel(const std::string& box);

private:
    MessageLog& log_;
};

// The box or control as inspect describes it, if it is on the screen.
std::optional<inspect::Window> windowOf(HWND window);
std::optional<inspect::Control> controlOf(HWND dialog, int id);
// The id of the control with the focus, 0 when the focus is elsewhere.
int focusedId();

// Names the cases of a parameterised test after their `what`.
struct ByWhat {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.what;
    }
};

}  // namespace ptest
