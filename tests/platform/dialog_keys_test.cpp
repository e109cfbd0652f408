// The dialog manager's keyboard: Enter, Escape and Space, Tab and Shift+Tab
// over the tab stops, the arrows within a group, and the default push button
// that follows the focus.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/platform/fixture_ids.h"
#include "tests/platform/test_program.h"

using namespace ptest;

namespace {

// What a step does with the box, given its handle.
using Action = std::function<void(ScriptedHost&, HWND)>;

// Runs a box made from the template; it ends on IDCANCEL. Each action runs at
// its own idle point; Escape follows the last one. Returns the WM_COMMAND
// lines the box received.
Lines runBox(const char* templateName, const std::vector<Action>& actions) {
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    HWND dlg = nullptr;
    DLGPROC proc = boxes.proc("box", [&](HWND h, UINT message, WPARAM wParam, LPARAM) -> DWORD {
        if (message == WM_INITDIALOG) dlg = h;
        if (message == WM_COMMAND && wParam == IDCANCEL) EndDialog(h, IDCANCEL);
        return message == WM_INITDIALOG || message == WM_COMMAND;
    });
    for (const auto& action : actions) host.then([&](ScriptedHost& h) { action(h, dlg); });
    host.then([](ScriptedHost& h) { h.key(VK_ESCAPE); });
    int status = runProgram(host, [&](HINSTANCE i) { return DialogBox(i, templateName, nullptr, proc); });
    EXPECT_EQ(status, IDCANCEL);
    return log.lines({WM_COMMAND});
}

void focusOn(HWND dlg, int id) { SetFocus(GetDlgItem(dlg, id)); }

struct KeyCase {
    const char* what;
    const char* templateName;
    std::function<void(HWND)> setUp;
    int key;
    Lines expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

class CommandKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CommandKeys, SendTheCommandOfTheRightButton) {
    const KeyCase& c = GetParam();
    Lines lines = runBox(c.templateName, {[&](ScriptedHost& h, HWND dlg) {
                             c.setUp(dlg);
                             h.key(c.key);
                         }});
    // The last line is the Escape that ends the box.
    Lines expected = c.expected;
    if (c.key != VK_ESCAPE) expected.push_back("box WM_COMMAND 2");
    EXPECT_EQ(lines, expected);
}

INSTANTIATE_TEST_SUITE_P(
    EnterEscapeSpace, CommandKeys,
    ::testing::Values(
        KeyCase{"EnterOnAPushButton",
                "Keys",
                [](HWND d) { focusOn(d, IDC_ONE); },
                VK_RETURN,
                {"box WM_COMMAND 101 from 101"}},
        KeyCase{"EnterOnTheDefaultButton",
                "Keys",
                [](HWND d) { focusOn(d, IDC_TWO); },
                VK_RETURN,
                {"box WM_COMMAND 102 from 102"}},
        KeyCase{"EnterOnAStaticSendsTheDefault",
                "Keys",
                [](HWND d) { focusOn(d, IDC_LABEL); },
                VK_RETURN,
                {"box WM_COMMAND 102 from 102"}},
        KeyCase{"EnterAfterLeavingAPushButtonSendsTheDefault",
                "Keys",
                [](HWND d) {
                    focusOn(d, IDC_FOUR);
                    focusOn(d, IDC_LABEL);
                },
                VK_RETURN,
                {"box WM_COMMAND 102 from 102"}},
        KeyCase{"EnterSendsTheDefaultSetByDmSetDefId",
                "Keys",
                [](HWND d) {
                    SendMessage(d, DM_SETDEFID, IDC_FIVE, 0);
                    focusOn(d, IDC_LABEL);
                },
                VK_RETURN,
                {"box WM_COMMAND 105 from 105"}},
        KeyCase{"EnterSendsADefaultIdThatHasNoControl",
                "Keys",
                [](HWND d) {
                    SendMessage(d, DM_SETDEFID, 300, 0);
                    focusOn(d, IDC_LABEL);
                },
                VK_RETURN,
                {"box WM_COMMAND 300"}},
        KeyCase{"EnterWithoutADefaultSendsIdOk",
                "NoDefault",
                [](HWND d) { focusOn(d, IDC_LABEL); },
                VK_RETURN,
                {"box WM_COMMAND 1"}},
        KeyCase{"EscapeSendsIdCancel", "Keys", [](HWND d) { focusOn(d, IDC_ONE); }, VK_ESCAPE, {"box WM_COMMAND 2"}},
        KeyCase{"SpaceClicksTheFocusedButton",
                "Keys",
                [](HWND d) { focusOn(d, IDC_FOUR); },
                VK_SPACE,
                {"box WM_COMMAND 104 from 104"}}),
    ByWhat());

TEST(DialogKeys, DmGetDefIdGivesTheTemplatesDefault) {
    LRESULT withDefault = -1, withoutDefault = -1;
    runBox("Keys", {[&](ScriptedHost&, HWND d) { withDefault = SendMessage(d, DM_GETDEFID, 0, 0); }});
    runBox("NoDefault", {[&](ScriptedHost&, HWND d) { withoutDefault = SendMessage(d, DM_GETDEFID, 0, 0); }});
    EXPECT_EQ(withDefault, MAKELONG(IDC_TWO, DC_HASDEFID));
    EXPECT_EQ(withoutDefault, 0);
}

struct Move {
    int key;
    bool shift;
    int focus;  // the control that has the focus afterwards
};

// Presses the keys one at a time from the first tab stop (One) and checks
// where the focus is after each.
void checkMoves(const std::vector<Move>& moves) {
    std::vector<Action> actions;
    for (size_t i = 0; i <= moves.size(); ++i)
        actions.push_back([&moves, i](ScriptedHost& h, HWND) {
            EXPECT_EQ(focusedId(), i == 0 ? IDC_ONE : moves[i - 1].focus) << "after " << i << " keys";
            if (i < moves.size()) h.key(moves[i].key, Held{moves[i].shift, false, false});
        });
    runBox("Keys", actions);
}

TEST(DialogKeys, TabAndShiftTabMoveOverTheTabStopsInTemplateOrderAndWrap) {
    // Three is no tab stop, the label takes no focus and Six is disabled.
    checkMoves({
        {VK_TAB, false, IDC_TWO},
        {VK_TAB, false, IDC_FOUR},
        {VK_TAB, false, IDC_FIVE},
        {VK_TAB, false, IDC_ONE},
        {VK_TAB, true, IDC_FIVE},
        {VK_TAB, true, IDC_FOUR},
        {VK_TAB, true, IDC_TWO},
        {VK_TAB, true, IDC_ONE},
    });
}

TEST(DialogKeys, ArrowsMoveWithinTheGroupAndWrap) {
    checkMoves({
        {VK_DOWN, false, IDC_TWO},
        {VK_DOWN, false, IDC_THREE},  // not a tab stop, but in the group
        {VK_DOWN, false, IDC_ONE},
        {VK_UP, false, IDC_THREE},
        {VK_LEFT, false, IDC_TWO},
        {VK_RIGHT, false, IDC_THREE},
        {VK_TAB, false, IDC_FOUR},  // from a control that is no tab stop
        {VK_DOWN, false, IDC_FIVE},
        {VK_DOWN, false, IDC_FOUR},  // Six starts a group of its own
        {VK_UP, false, IDC_FIVE},
    });
}

// The push buttons of the Keys box that show as default.
std::vector<int> defaultsShown(HWND dlg) {
    std::vector<int> ids;
    if (std::optional<inspect::Window> w = windowOf(dlg))
        for (const inspect::Control& c : w->controls)
            if (c.isDefault) ids.push_back(c.id);
    return ids;
}

TEST(DialogKeys, APushButtonWithTheFocusShowsAsDefaultUntilTheFocusLeavesThePushButtons) {
    using Ids = std::vector<int>;
    runBox("Keys", {
                       [](ScriptedHost& h, HWND d) {
                           EXPECT_EQ(focusedId(), IDC_ONE);
                           EXPECT_EQ(defaultsShown(d), Ids{IDC_ONE});
                           h.key(VK_TAB);
                       },
                       [](ScriptedHost& h, HWND d) {
                           EXPECT_EQ(defaultsShown(d), Ids{IDC_TWO});
                           h.key(VK_TAB);
                       },
                       [](ScriptedHost& h, HWND d) {
                           EXPECT_EQ(defaultsShown(d), Ids{IDC_FOUR});
                           focusOn(d, IDC_LABEL);
                           h.settle();
                       },
                       [](ScriptedHost&, HWND d) { EXPECT_EQ(defaultsShown(d), Ids{IDC_TWO}); },
                   });
}

}  // namespace
