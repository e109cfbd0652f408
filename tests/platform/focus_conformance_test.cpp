// Activation and focus, scenario by scenario: what each of SetFocus,
// EnableWindow, ShowWindow, DestroyWindow, EndDialog, minimising and
// restoring sends (WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, to
// the boxes and to their controls, in order) and where the focus ends.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/user/windows/system.h"
#include "tests/platform/fixture_ids.h"
#include "tests/platform/test_program.h"

using namespace ptest;

namespace {

// The controls' own focus messages, logged under "box id" before their
// procedure sees them.
struct Watched {
    std::string name;
    WNDPROC proc;
};
std::map<WORD, Watched> watched;
MessageLog* watchLog = nullptr;

LRESULT CALLBACK watchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = watched.find(HANDLE_VALUE(hwnd));
    if (it == watched.end()) return 0;
    Watched w = it->second;
    if (watchLog && (message == WM_SETFOCUS || message == WM_KILLFOCUS))
        watchLog->record(w.name, hwnd, message, wParam, lParam);
    return w.proc(hwnd, message, wParam, lParam);
}

void watchControls(HWND dialog, const std::string& box) {
    for (WORD h : user::find(dialog)->children) {
        user::Window* c = user::find(h);
        watched[h] = {box + " " + std::to_string(c->id), c->proc};
        c->proc = watchProc;
    }
}

struct WatchScope {
    explicit WatchScope(MessageLog& log) { watchLog = &log; }
    ~WatchScope() {
        watchLog = nullptr;
        watched.clear();
    }
    WatchScope(const WatchScope&) = delete;
    WatchScope& operator=(const WatchScope&) = delete;
};

struct Boxes2 {
    HWND outer = nullptr, inner = nullptr;
};

// "outer 120" for a control, "inner" for a box itself, "none".
std::string focusName(const Boxes2& b) {
    HWND f = GetFocus();
    if (!f) return "none";
    const std::pair<const char*, HWND> named[] = {{"outer", b.outer}, {"inner", b.inner}};
    for (auto [name, box] : named)
        if (f == box) return name;
    for (auto [name, box] : named)
        if (GetParent(f) == box) return std::string(name) + " " + std::to_string(GetDlgCtrlID(f));
    return "elsewhere";
}

using Act = std::function<void(Boxes2&, ScriptedHost&)>;

struct Scenario {
    const char* what;
    const char* innerTemplate;  // the box that Open opens over the outer box
    bool innerSetsFocus;        // on its edit, in WM_INITDIALOG, returning FALSE
    std::vector<Act> before;    // one step each, not logged
    Act act;                    // logged until the program is idle
    Lines expected;
    std::string focus;
    const char* outerText = nullptr;  // the outer edit's text at the end
    bool innerEndsAtOnce = false;     // EndDialog in WM_INITDIALOG, after its SetFocus
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.what; }

class FocusConformance : public ::testing::TestWithParam<Scenario> {};

TEST_P(FocusConformance, SendsAndEndsAsWindowsDoes) {
    const Scenario& s = GetParam();
    MessageLog log;
    WatchScope scope(log);
    Boxes boxes(log);
    ScriptedHost host;
    Boxes2 b;
    HINSTANCE instance = nullptr;
    DLGPROC innerProc = boxes.proc("inner", [&](HWND dlg, UINT message, WPARAM wParam, LPARAM) -> DWORD {
        if (message == WM_INITDIALOG) {
            b.inner = dlg;
            watchControls(dlg, "inner");
            if (s.innerSetsFocus) SetFocus(GetDlgItem(dlg, IDC_EDIT));
            if (s.innerEndsAtOnce) EndDialog(dlg, IDCANCEL);
        }
        if (message == WM_COMMAND && wParam == IDOK) EndDialog(dlg, IDOK);
        return FALSE;
    });
    DLGPROC outerProc = boxes.proc("outer", [&](HWND dlg, UINT message, WPARAM wParam, LPARAM) -> DWORD {
        if (message == WM_INITDIALOG) {
            b.outer = dlg;
            watchControls(dlg, "outer");
            return TRUE;
        }
        if (message == WM_COMMAND && wParam == IDC_OPEN) DialogBox(instance, s.innerTemplate, dlg, innerProc);
        return FALSE;
    });
    const UINT kinds[] = {WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS};
    auto focusLines = [&] { return log.lines({kinds[0], kinds[1], kinds[2], kinds[3]}); };
    size_t mark = 0;
    for (const Act& a : s.before) host.then([&](ScriptedHost& h) { a(b, h); });
    host.then([&](ScriptedHost& h) {
            mark = focusLines().size();
            s.act(b, h);
        })
        .then([&](ScriptedHost&) {
            Lines all = focusLines();
            EXPECT_EQ(Lines(all.begin() + long(mark), all.end()), s.expected);
            EXPECT_EQ(focusName(b), s.focus);
            if (s.outerText) {
                char text[32];
                GetDlgItemText(b.outer, IDC_EDIT, text, sizeof text);
                EXPECT_STREQ(text, s.outerText);
            }
            PostQuitMessage(0);
        });

    runProgram(host, [&](HINSTANCE i) {
        instance = i;
        return DialogBox(i, "FocusOuter", nullptr, outerProc);
    });
}

void focusOn(Boxes2& b, int id) { SetFocus(GetDlgItem(b.outer, id)); }
const Act focusOpen = [](Boxes2& b, ScriptedHost&) { focusOn(b, IDC_OPEN); };
const Act focusEdit = [](Boxes2& b, ScriptedHost&) { focusOn(b, IDC_EDIT); };
const Act pressEnter = [](Boxes2&, ScriptedHost& h) { h.key(VK_RETURN); };
// "12" in the focused field, the caret between the digits.
const Act typeAndStepBack = [](Boxes2&, ScriptedHost& h) {
    h.type("12");
    h.key(VK_LEFT);
};
void sysCommand(HWND w, WPARAM command) { SendMessage(w, WM_SYSCOMMAND, command, 0); }

// The outer box hands over to the inner box and back.
const Lines toInner{"outer WM_NCACTIVATE 0", "outer WM_ACTIVATE 0", "inner WM_NCACTIVATE 1", "inner WM_ACTIVATE 1"};
const Lines toOuter{"inner WM_NCACTIVATE 0", "inner WM_ACTIVATE 0", "outer WM_NCACTIVATE 1", "outer WM_ACTIVATE 1"};

Lines join(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, FocusConformance,
    ::testing::Values(
        // A SetFocus into a box that is not yet active, here while it opens
        // and is still hidden, activates it first: so the outer box saves
        // its focused control before the focus leaves it.
        Scenario{"SetFocusWhileOpening",
                 "FocusInner",
                 true,
                 {focusOpen},
                 pressEnter,
                 join({toInner, {"outer 101 WM_KILLFOCUS", "inner 120 WM_SETFOCUS"}}),
                 "inner 120"},
        // A box that ends while it opens, after it took the focus and so
        // the activation, hands both back to its owner.
        Scenario{
            "EndDialogWhileOpening",
            "FocusInner",
            true,
            {focusOpen},
            pressEnter,
            join({toInner,
                  {"outer 101 WM_KILLFOCUS", "inner 120 WM_SETFOCUS", "inner 120 WM_KILLFOCUS", "inner WM_SETFOCUS"},
                  toOuter,
                  {"inner WM_KILLFOCUS", "outer 101 WM_SETFOCUS"}}),
            "outer 101",
            nullptr,
            true},
        // A box that sets no focus gets it on activation: the box itself
        // first, which passes it on to its first tab stop.
        Scenario{"OpeningWithoutSettingFocus",
                 "FocusInner",
                 false,
                 {focusOpen},
                 pressEnter,
                 join({toInner,
                       {"outer 101 WM_KILLFOCUS", "inner WM_SETFOCUS", "inner WM_KILLFOCUS", "inner 120 WM_SETFOCUS"}}),
                 "inner 120"},
        // EndDialog takes the focus from the box's controls to the box, hides
        // it and activates the owner, whose saved control gets the focus.
        Scenario{"EndDialog",
                 "FocusInner",
                 true,
                 {focusOpen, pressEnter},
                 pressEnter,
                 join({{"inner 120 WM_KILLFOCUS", "inner WM_SETFOCUS", "inner WM_KILLFOCUS"},
                       toOuter,
                       {"outer 101 WM_SETFOCUS"}}),
                 "outer 101"},
        // A box without controls keeps the focus itself, so its keys go to
        // it and not to the disabled owner; Enter ends it with IDOK.
        Scenario{"BoxWithoutControls",
                 "Bare",
                 false,
                 {focusOpen},
                 pressEnter,
                 join({toInner, {"outer 101 WM_KILLFOCUS", "inner WM_SETFOCUS"}}),
                 "inner"},
        Scenario{"BoxWithoutControlsEndsOnEnter",
                 "Bare",
                 false,
                 {focusOpen, pressEnter},
                 pressEnter,
                 join({{"inner WM_KILLFOCUS"}, toOuter, {"outer 101 WM_SETFOCUS"}}),
                 "outer 101"},
        // The focus comes back to the field as the field was: typing goes
        // on at the caret, nothing is selected again.
        Scenario{"ResultBoxClosesOverAField",
                 "FocusInner",
                 false,
                 {focusEdit, typeAndStepBack,
                  [](Boxes2& b, ScriptedHost& h) {
                      PostMessage(b.outer, WM_COMMAND, IDC_OPEN, 0);
                      h.settle();
                  }},
                 [](Boxes2&, ScriptedHost& h) {
                     h.key(VK_RETURN);
                     h.type("x");
                 },
                 join({{"inner 120 WM_KILLFOCUS", "inner WM_SETFOCUS", "inner WM_KILLFOCUS"},
                       toOuter,
                       {"outer 120 WM_SETFOCUS"}}),
                 "outer 120",
                 "1x2"},
        // An icon has no focus; its keys come to it as system keys.
        Scenario{"Minimise",
                 "FocusInner",
                 false,
                 {focusEdit},
                 [](Boxes2& b, ScriptedHost&) { sysCommand(b.outer, SC_MINIMIZE); },
                 {"outer 120 WM_KILLFOCUS"},
                 "none"},
        // Restoring the active icon activates it again, and the control that
        // had the focus gets it back.
        Scenario{"MinimiseAndRestore",
                 "FocusInner",
                 false,
                 {focusEdit, typeAndStepBack, [](Boxes2& b, ScriptedHost&) { sysCommand(b.outer, SC_MINIMIZE); }},
                 [](Boxes2& b, ScriptedHost& h) {
                     sysCommand(b.outer, SC_RESTORE);
                     h.type("x");
                 },
                 {"outer WM_ACTIVATE 1", "outer 120 WM_SETFOCUS"},
                 "outer 120",
                 "1x2"},
        // A disabled control cannot keep the focus.
        Scenario{"DisableTheFocus",
                 "FocusInner",
                 false,
                 {focusOpen},
                 [](Boxes2& b, ScriptedHost&) { EnableWindow(GetDlgItem(b.outer, IDC_OPEN), FALSE); },
                 {"outer 101 WM_KILLFOCUS"},
                 "none"},
        // A disabled box keeps its control's focus, for its deactivation to
        // save, as a modal run disables its owner.
        Scenario{"DisableTheBox",
                 "FocusInner",
                 false,
                 {focusEdit},
                 [](Boxes2& b, ScriptedHost&) { EnableWindow(b.outer, FALSE); },
                 {},
                 "outer 120"},
        // Hiding or destroying the focused control gives the focus to its
        // box, which passes it on to its first tab stop.
        Scenario{"HideTheFocus",
                 "FocusInner",
                 false,
                 {focusOpen},
                 [](Boxes2& b, ScriptedHost&) { ShowWindow(GetDlgItem(b.outer, IDC_OPEN), SW_HIDE); },
                 {"outer 101 WM_KILLFOCUS", "outer WM_SETFOCUS", "outer WM_KILLFOCUS", "outer 120 WM_SETFOCUS"},
                 "outer 120"},
        Scenario{"DestroyTheFocus",
                 "FocusInner",
                 false,
                 {focusOpen},
                 [](Boxes2& b, ScriptedHost&) { DestroyWindow(GetDlgItem(b.outer, IDC_OPEN)); },
                 {"outer 101 WM_KILLFOCUS", "outer WM_SETFOCUS", "outer WM_KILLFOCUS", "outer 120 WM_SETFOCUS"},
                 "outer 120"}),
    ByWhat());

}  // namespace
