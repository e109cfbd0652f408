// Modal boxes: DialogBox's result, nesting with the owner disabled, missing
// templates, the quit request ending every modal loop that runs, and the
// host ending the run while boxes are open.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/run.h"
#include "tests/platform/fixture_ids.h"
#include "tests/platform/test_program.h"

using namespace ptest;

namespace {

// The inner box is opened from inside the outer procedure's WM_COMMAND, so two modal loops are
// nested: the host's steps go on while DialogBox in the outer procedure has yet to return. The
// procedures store what they see in locals, which are checked after the run.
TEST(ModalNesting, InnerBoxDisablesItsOwnerUntilItEndsAndReturnsTheEndDialogValue) {
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    HINSTANCE instance = nullptr;
    HWND outer = nullptr, inner = nullptr;
    int innerResult = 0;
    // Both start at the opposite of the expected value, so code that was not reached fails the
    // test.
    BOOL ownerEnabledInside = TRUE, ownerEnabledAfter = FALSE;

    DLGPROC innerProc = boxes.proc("inner", [&](HWND dlg, UINT message, WPARAM wParam, LPARAM) -> DWORD {
        if (message == WM_INITDIALOG) inner = dlg;
        if (message == WM_COMMAND && wParam == IDCANCEL) {
            // This has to be read while the inner box still runs; by the time DialogBox returns,
            // the owner is enabled again.
            ownerEnabledInside = IsWindowEnabled(outer);
            EndDialog(dlg, 42);
        }
        return message == WM_INITDIALOG || message == WM_COMMAND;
    });
    DLGPROC outerProc = boxes.proc("outer", [&](HWND dlg, UINT message, WPARAM wParam, LPARAM) -> DWORD {
        if (message == WM_INITDIALOG) outer = dlg;
        if (message == WM_COMMAND && wParam == IDC_OPEN) {
            // Doesn't return until the inner box ends. The 42 given to EndDialog comes back here,
            // and the next line sees the owner's state right after.
            innerResult = DialogBox(instance, "Inner", dlg, innerProc);
            ownerEnabledAfter = IsWindowEnabled(dlg);
        }
        if (message == WM_COMMAND && wParam == IDCANCEL) EndDialog(dlg, 7);
        return message == WM_INITDIALOG || message == WM_COMMAND;
    });

    host.then([&](ScriptedHost& h) {
            ASSERT_NE(outer, nullptr);
            EXPECT_EQ(GetActiveWindow(), outer);
            // The Open button has the focus, so the Enter below presses it and the box receives
            // 101 from 101.
            EXPECT_EQ(focusedId(), IDC_OPEN);
            h.key(VK_RETURN);
        })
        .then([&](ScriptedHost& h) {
            ASSERT_NE(inner, nullptr);
            EXPECT_EQ(GetActiveWindow(), inner);
            EXPECT_FALSE(IsWindowEnabled(outer));
            ASSERT_TRUE(windowOf(outer));
            EXPECT_FALSE(windowOf(outer)->enabled);
            // A click on the disabled owner beeps and leaves the inner box in charge.
            std::optional<inspect::Control> open = controlOf(outer, IDC_OPEN);
            ASSERT_TRUE(open);
            POINT p = centreOf(open->rect);
            // The button's centre must lie outside the inner box; otherwise the click would hit
            // that box and say nothing about the disabled owner.
            ASSERT_FALSE(windowOf(inner)->rect.contains(p.x, p.y));
            h.click(open->rect);
        })
        .then([&](ScriptedHost& h) {
            EXPECT_EQ(h.beeps(), 1);
            EXPECT_EQ(GetActiveWindow(), inner);
            h.key(VK_ESCAPE);
        })
        .then([&](ScriptedHost& h) {
            // The inner box is destroyed by now, not just hidden, and the focus is back on the
            // button that opened it.
            EXPECT_FALSE(IsWindow(inner));
            EXPECT_EQ(GetActiveWindow(), outer);
            EXPECT_EQ(focusedId(), IDC_OPEN);
            h.key(VK_ESCAPE);
        });

    int status = runProgram(host, [&](HINSTANCE i) {
        instance = i;
        return DialogBox(i, "Outer", nullptr, outerProc);
    });

    // The two boxes end with different values, 42 and 7, so a result handed to the wrong caller
    // would show.
    EXPECT_EQ(status, 7);
    EXPECT_EQ(innerResult, 42);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(ownerEnabledAfter);
    EXPECT_EQ(log.lines({WM_INITDIALOG, WM_ENABLE, WM_SHOWWINDOW, WM_ACTIVATE, WM_COMMAND, WM_DESTROY}),
              (Lines{
                  // Giving the first tab stop the focus activates each box
                  // before it shows.
                  "outer WM_INITDIALOG",
                  "outer WM_ACTIVATE 1",
                  "outer WM_SHOWWINDOW 1",
                  "outer WM_COMMAND 101 from 101",
                  "inner WM_INITDIALOG",
                  "outer WM_ACTIVATE 0",
                  "inner WM_ACTIVATE 1",
                  "outer WM_ENABLE 0",
                  "inner WM_SHOWWINDOW 1",
                  "inner WM_COMMAND 2 from 2",
                  // The owner is enabled before the box hides, so that the
                  // activation can go back to it.
                  "outer WM_ENABLE 1",
                  "inner WM_SHOWWINDOW 0",
                  "inner WM_ACTIVATE 0",
                  "outer WM_ACTIVATE 1",
                  "inner WM_DESTROY",
                  "outer WM_COMMAND 2",
                  "outer WM_SHOWWINDOW 0",
                  "outer WM_ACTIVATE 0",
                  "outer WM_DESTROY",
              }));
}

// No host step is queued, because the box ends before it waits for input. Had it waited, the host
// would have run out of steps and the status would be ScriptedHost::ranDry and not 11.
TEST(ModalNesting, EndDialogDuringInitDialogEndsTheBoxBeforeItShows) {
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    DLGPROC proc = boxes.proc("box", [](HWND dlg, UINT message, WPARAM, LPARAM) -> DWORD {
        if (message == WM_INITDIALOG) EndDialog(dlg, 11);
        return message == WM_INITDIALOG;
    });

    int status = runProgram(host, [&](HINSTANCE i) { return DialogBox(i, "Outer", nullptr, proc); });

    EXPECT_EQ(status, 11);
    // WM_SHOWWINDOW is asked for to prove that it did not come, while WM_DESTROY shows that the
    // window did exist and was removed.
    EXPECT_EQ(log.lines({WM_INITDIALOG, WM_SHOWWINDOW, WM_DESTROY}), (Lines{"box WM_INITDIALOG", "box WM_DESTROY"}));
}

struct MissingCase {
    const char* what;
    // Either a name or a number made by MAKEINTRESOURCE. The number is no readable string, hence
    // the separate text for printing.
    LPCSTR templateName;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.what; }

class MissingTemplate : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingTemplate, GivesMinusOneAndNoBox) {
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    HWND seen = nullptr;
    DLGPROC proc = boxes.proc("box", [&](HWND dlg, UINT, WPARAM, LPARAM) -> DWORD {
        // Keeps the window if the procedure gets any message at all; it stays null if it gets
        // none.
        seen = dlg;
        return FALSE;
    });
    // Neither start value passes the checks, so they depend on the program below having run.
    size_t windowsLeft = 99;
    BOOL boxLeft = TRUE;

    int status = runProgram(host, [&](HINSTANCE i) {
        int result = DialogBox(i, GetParam().templateName, nullptr, proc);
        // Counted right after DialogBox, while the program still runs, so that a window the failed
        // call left behind is seen before the end of the run could remove it.
        windowsLeft = inspect::windows().size();
        boxLeft = seen && IsWindow(seen);
        return result;
    });

    EXPECT_EQ(status, -1);
    EXPECT_EQ(windowsLeft, 0u);
    EXPECT_FALSE(boxLeft);
    // This holds for BadClass too: an unknown control class makes the box fail before its
    // procedure is asked to initialize it.
    EXPECT_EQ(log.count("box", WM_INITDIALOG), 0);
}

INSTANTIATE_TEST_SUITE_P(Templates, MissingTemplate,
                         ::testing::Values(MissingCase{"NoSuchName", "NoSuchBox"},
                                           MissingCase{"NoSuchNumber", MAKEINTRESOURCE(999)},
                                           MissingCase{"UnknownControlClass", "BadClass"}),
                         ByWhat());

// The box that asks to quit: the outer one alone, or the inner one of a nest.
struct QuitCase {
    const char* what;
    bool nested;
    Lines expected;
};

void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.what; }

class QuitRequest : public ::testing::TestWithParam<QuitCase> {};

// Neither procedure calls EndDialog, so the quit message alone has to bring the loops to an end.
// In the nested case it must end the inner loop, still be there for the outer one, and then be
// left for the program to find.
TEST_P(QuitRequest, EndsEveryRunningModalLoopAndStaysQueuedForTheProgram) {
    const QuitCase& c = GetParam();
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    HINSTANCE instance = nullptr;
    bool innerReturned = false;
    MSG leftOver{};
    BOOL quitLeft = FALSE, moreLeft = TRUE;

    DLGPROC innerProc = boxes.proc("inner", [&](HWND, UINT message, WPARAM wParam, LPARAM) -> DWORD {
        if (message == WM_COMMAND && wParam == IDOK) PostQuitMessage(5);
        return message == WM_INITDIALOG || message == WM_COMMAND;
    });
    DLGPROC outerProc = boxes.proc("outer", [&](HWND dlg, UINT message, WPARAM wParam, LPARAM) -> DWORD {
        if (message == WM_COMMAND && wParam == IDC_OPEN) {
            if (c.nested) {
                DialogBox(instance, "Inner", dlg, innerProc);
                innerReturned = true;
            } else {
                PostQuitMessage(5);
            }
        }
        return message == WM_INITDIALOG || message == WM_COMMAND;
    });

    host.then([](ScriptedHost& h) { h.key(VK_RETURN); });
    // The nested case needs a second Enter: the first opens the inner box, this one presses its OK
    // button, whose command asks to quit.
    if (c.nested) host.then([](ScriptedHost& h) { h.key(VK_RETURN); });

    int status = runProgram(host, [&](HINSTANCE i) {
        instance = i;
        int result = DialogBox(i, "Outer", nullptr, outerProc);
        // The first PeekMessage takes out the quit message that the loops left behind, with its 5
        // in wParam. The second must find nothing, which shows that one request stays one message
        // however many loops it passed through.
        quitLeft = PeekMessage(&leftOver, nullptr, 0, 0, PM_REMOVE);
        MSG again;
        moreLeft = PeekMessage(&again, nullptr, 0, 0, PM_REMOVE);
        return result;
    });

    // The program returns what DialogBox gave it, so the quit code has become the box's result.
    EXPECT_EQ(status, 5);
    EXPECT_EQ(innerReturned, c.nested);
    EXPECT_TRUE(quitLeft);
    EXPECT_EQ(leftOver.message, UINT(WM_QUIT));
    EXPECT_EQ(leftOver.wParam, 5);
    EXPECT_FALSE(moreLeft);
    EXPECT_EQ(log.lines({WM_COMMAND, WM_DESTROY}), c.expected);
}

// In the nest the inner box is destroyed first, because its DialogBox has to return into the outer
// procedure before the outer loop can see the quit message.
INSTANTIATE_TEST_SUITE_P(
    Boxes, QuitRequest,
    ::testing::Values(QuitCase{"FromTheOnlyBox", false, {"outer WM_COMMAND 101 from 101", "outer WM_DESTROY"}},
                      QuitCase{"FromANestedBox",
                               true,
                               {"outer WM_COMMAND 101 from 101", "inner WM_COMMAND 1 from 1", "inner WM_DESTROY",
                                "outer WM_DESTROY"}}),
    ByWhat());

// The host ends the run with three boxes open, each opened by the one
// before it, while they wait or while the innermost box's system menu is
// tracked: each box is ended through its own procedure, the innermost
// first, each DialogBox returns to the code that called it, and the run's
// status is the host's.
struct HostQuitCase {
    const char* what;
    bool menuOpen;  // the innermost box's system menu is being tracked
};

void PrintTo(const HostQuitCase& c, std::ostream* os) { *os << c.what; }

class HostQuit : public ::testing::TestWithParam<HostQuitCase> {};

// No box ends itself here. When the queued steps run out, the host ends the run with
// ScriptedHost::ranDry, and the three DialogBox calls return one after another from the inside
// out.
TEST_P(HostQuit, EndsEveryNestedBoxThroughItsProcedureInnermostFirst) {
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    HINSTANCE instance = nullptr;
    std::vector<std::string> returned;  // the boxes whose DialogBox returned, in order
    std::vector<int> results;
    bool mainReturned = false;

    // Each box makes a brush when it starts and deletes it when it goes.
    auto box = [&](const std::string& name, const char* opens, DLGPROC* next) {
        // Shared, because the handle must outlive this call and stay one and the same if the
        // lambda that uses it is copied.
        auto brush = std::make_shared<HBRUSH>();
        // name, opens and next are copied, as they are parameters of this helper and gone when it
        // returns. What next points to lives as long as the test.
        return boxes.proc(name, [&, name, opens, next, brush](HWND dlg, UINT message, WPARAM wParam, LPARAM) -> DWORD {
            if (message == WM_INITDIALOG) *brush = CreateSolidBrush(RGB(1, 2, 3));
            if (message == WM_DESTROY) DeleteObject(*brush);
            // opens is null for the innermost box, which therefore opens nothing. Two ids are
            // accepted because the box is opened further by the Open button in one template and by
            // OK in the other.
            if (message == WM_COMMAND && opens && (wParam == IDC_OPEN || wParam == IDOK)) {
                // The result is stored once the opened box has ended, so the deepest call is the
                // first to add to both lists.
                results.push_back(DialogBox(instance, opens, dlg, *next));
                returned.push_back(name + " opened");
            }
            return message == WM_INITDIALOG || message == WM_COMMAND;
        });
    };
    // Procedure and template names don't match throughout: outer runs on "Outer" and opens "Inner"
    // for middle, which opens "Outer" again for innermost. Each procedure is made before the one
    // that points to it.
    DLGPROC innermost = box("innermost", nullptr, nullptr);
    DLGPROC middle = box("middle", "Outer", &innermost);
    DLGPROC outer = box("outer", "Inner", &middle);

    // The first Enter makes outer open middle, the second makes middle open innermost.
    host.then([](ScriptedHost& h) { h.key(VK_RETURN); }).then([](ScriptedHost& h) { h.key(VK_RETURN); });
    host.then([&](ScriptedHost& h) {
        EXPECT_EQ(inspect::windows().size(), 3u);
        EXPECT_EQ(inspect::objects().brush, 3);
        if (GetParam().menuOpen) h.key(VK_SPACE, Held{.alt = true});
    });
    // The menu is checked one step after Alt+Space, when the key has taken effect. No step is left
    // after this one, so the host ends the run with the menu still open.
    if (GetParam().menuOpen) host.then([](ScriptedHost&) { EXPECT_FALSE(inspect::openMenu().empty()); });

    int status = runProgram(host, [&](HINSTANCE i) {
        instance = i;
        results.push_back(DialogBox(i, "Outer", nullptr, outer));
        mainReturned = true;
        // This 0 is not the run's status; the host's value takes its place.
        return 0;
    });

    EXPECT_EQ(status, ScriptedHost::ranDry);
    EXPECT_TRUE(mainReturned);
    // Two entries for three boxes: the outermost DialogBox was called by the program itself, and
    // mainReturned stands for its return.
    EXPECT_EQ(returned, (std::vector<std::string>{"middle opened", "outer opened"}));
    EXPECT_EQ(results, (std::vector<int>{ScriptedHost::ranDry, ScriptedHost::ranDry, ScriptedHost::ranDry}));
    EXPECT_EQ(log.lines({WM_DESTROY}), (Lines{"innermost WM_DESTROY", "middle WM_DESTROY", "outer WM_DESTROY"}));
    // No brush left over means that each box handled its WM_DESTROY and deleted the brush it had
    // made.
    EXPECT_EQ(platform::lastRunLeftovers().brush, 0);
}

INSTANTIATE_TEST_SUITE_P(Boxes, HostQuit,
                         ::testing::Values(HostQuitCase{"WhileTheyWait", false},
                                           HostQuitCase{"WhileAMenuIsTracked", true}),
                         ByWhat());

}  // namespace
