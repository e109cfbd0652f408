// Where the focus goes after WM_INITDIALOG, by what the procedure returned
// and whether it set the focus itself.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/platform/fixture_ids.h"
#include "tests/platform/test_program.h"

using namespace ptest;

namespace {

struct FocusCase {
    const char* what;
    BOOL initResult;
    int setFocusTo;  // 0: the procedure leaves the focus alone
    int focus;       // where the focus is once the box is up
};

void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.what; }

class InitDialogFocus : public ::testing::TestWithParam<FocusCase> {};

TEST_P(InitDialogFocus, GoesWhereTheProcedureSaid) {
    const FocusCase& c = GetParam();
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    HWND dlg = nullptr;
    int initFocusParam = -1;
    DLGPROC proc = boxes.proc("box", [&](HWND h, UINT message, WPARAM wParam, LPARAM) -> DWORD {
        if (message == WM_INITDIALOG) {
            dlg = h;
            initFocusParam = GetDlgCtrlID(MAKE_HANDLE(HWND, wParam));
            if (c.setFocusTo) SetFocus(GetDlgItem(h, c.setFocusTo));
            return DWORD(c.initResult);
        }
        if (message == WM_COMMAND && wParam == IDCANCEL) EndDialog(h, IDCANCEL);
        return message == WM_COMMAND;
    });
    host.then([&](ScriptedHost& h) {
        EXPECT_EQ(GetActiveWindow(), dlg);
        EXPECT_EQ(focusedId(), c.focus);
        std::optional<inspect::Control> focused = controlOf(dlg, c.focus);
        ASSERT_TRUE(focused);
        EXPECT_TRUE(focused->focus);
        // A push button with the focus shows as the default in the template's place.
        EXPECT_TRUE(focused->isDefault);
        EXPECT_FALSE(controlOf(dlg, IDC_THREE)->isDefault);
        h.key(VK_ESCAPE);
    });

    int status = runProgram(host, [&](HINSTANCE i) { return DialogBox(i, "Focus", nullptr, proc); });

    EXPECT_EQ(status, IDCANCEL);
    // wParam names the first tab stop that can take the focus: not Zero (no
    // tab stop), not Off (disabled).
    EXPECT_EQ(initFocusParam, IDC_ONE);
}

INSTANTIATE_TEST_SUITE_P(Returns, InitDialogFocus,
                         ::testing::Values(FocusCase{"TrueFocusesTheFirstTabStop", TRUE, 0, IDC_ONE},
                                           FocusCase{"TrueOverridesTheProceduresFocus", TRUE, IDC_TWO, IDC_ONE},
                                           FocusCase{"FalseKeepsTheProceduresFocus", FALSE, IDC_TWO, IDC_TWO},
                                           FocusCase{"FalseWithoutFocusGivesTheFirstTabStopOnActivation", FALSE, 0,
                                                     IDC_ONE}),
                         ByWhat());

}  // namespace
