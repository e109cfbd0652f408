// The system menu: items a box appends to it, and the commands that come of
// choosing Close or an appended item by the mouse or the keyboard.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/platform/test_program.h"

using namespace ptest;

namespace {

constexpr UINT idmAbout = 0x0110;  // the low four bits of a system command are the system's

// Scans the items on the screen at the moment of the call. With no menu open the list is empty, so
// the answer is nullopt, just as for a missing id.
std::optional<inspect::MenuItemPlace> openItem(UINT id) {
    for (const inspect::MenuItemPlace& item : inspect::openMenu())
        if (item.id == id) return item;
    return std::nullopt;
}

// Serves as a script step as it stands. A failed ASSERT returns from this helper alone, not from
// the test body.
void clickSystemMenuBox(ScriptedHost& h) {
    std::optional<inspect::Window> active = inspect::activeWindow();
    ASSERT_TRUE(active);
    std::optional<geom::Rect> box = inspect::systemMenuBox(active->handle);
    ASSERT_TRUE(box);
    h.click(*box);
}

void clickOpenItem(ScriptedHost& h, UINT id) {
    std::optional<inspect::MenuItemPlace> item = openItem(id);
    ASSERT_TRUE(item) << "no item " << id << " in the open menu";
    h.click(item->rect);
}

// One run of the box. The steps go to the host in order, and expected is the whole filtered log,
// with the command that opens the menu and the one that ends the box.
struct SysMenuCase {
    const char* what;
    std::vector<ScriptedHost::Step> steps;
    Lines expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's bytes.
void PrintTo(const SysMenuCase& c, std::ostream* os) { *os << c.what; }

class SystemMenu : public ::testing::TestWithParam<SysMenuCase> {};

TEST_P(SystemMenu, ChoosingAnItemSendsItsSystemCommand) {
    const SysMenuCase& c = GetParam();
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    int countBefore = 0, countAfter = 0;
    BOOL appended = FALSE;
    DLGPROC proc = boxes.proc("box", [&](HWND h, UINT message, WPARAM wParam, LPARAM) -> DWORD {
        switch (message) {
            case WM_INITDIALOG: {
                HMENU menu = GetSystemMenu(h, FALSE);
                countBefore = GetMenuItemCount(menu);
                // The && skips the item if the separator fails, so appended is true only when both
                // went in, the 2 by which the count must grow.
                appended =
                    AppendMenu(menu, MF_SEPARATOR, 0, nullptr) && AppendMenu(menu, MF_STRING, idmAbout, "&About");
                // Asks for the menu afresh. With FALSE the handle is the window's own changeable
                // menu, so the additions must show through a second call too.
                countAfter = GetMenuItemCount(GetSystemMenu(h, FALSE));
                return TRUE;
            }
            case WM_SYSCOMMAND:
                // Nonzero marks the command as handled and keeps 0x0110 from the default. Zero
                // lets 0xF060 through, and the default turns it into WM_CLOSE.
                return wParam == idmAbout;  // the rest, Close among them, is the default's
            case WM_COMMAND:
                if (wParam == IDCANCEL) EndDialog(h, IDCANCEL);
                return TRUE;
            default:
                return FALSE;
        }
    });
    // The whole script is queued before the program starts, because runProgram returns only after
    // the box has ended.
    for (const ScriptedHost::Step& step : c.steps) host.then(step);
    // For a box still up: Escape ends it.
    host.then([](ScriptedHost& h) { h.key(VK_ESCAPE); });

    // IDCANCEL travels from EndDialog through DialogBox and the WinMain to the run's exit status.
    EXPECT_EQ(runProgram(host, [&](HINSTANCE i) { return DialogBox(i, "SysBox", nullptr, proc); }), IDCANCEL);

    EXPECT_TRUE(appended);
    EXPECT_EQ(countAfter, countBefore + 2);
    // Only these three messages are compared, but exactly: a second WM_COMMAND after Close would
    // fail the case.
    EXPECT_EQ(log.lines({WM_SYSCOMMAND, WM_CLOSE, WM_COMMAND}), c.expected);
}

// Close ends in Cancel: WM_CLOSE of a dialog is IDCANCEL from its Cancel button.
const Lines closed{"box WM_SYSCOMMAND 0xF060", "box WM_CLOSE", "box WM_COMMAND 2 from 2"};

// Takes first by value and appends to that copy, so closed stays as it is for the other cases.
Lines after(Lines first, const Lines& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// The way the menu opens shows in the log. A click on its box puts 0xF093 first, and Alt+Space
// puts 0xF100 with the space there, while Alt+F4 opens no menu and starts with Close itself. An
// appended item leaves the box up, so its log ends with the Cancel of the final Escape, without a
// WM_CLOSE.
INSTANTIATE_TEST_SUITE_P(
    Items, SystemMenu,
    ::testing::Values(SysMenuCase{"CloseByTheMouse",
                                  {
                                      clickSystemMenuBox,
                                      [](ScriptedHost& h) {
                                          std::optional<inspect::MenuItemPlace> close = openItem(SC_CLOSE);
                                          ASSERT_TRUE(close);
                                          EXPECT_EQ(close->text, "&Close\tAlt+F4");
                                          // The appended item comes last, after the separator.
                                          std::vector<inspect::MenuItemPlace> items = inspect::openMenu();
                                          ASSERT_FALSE(items.empty());
                                          EXPECT_EQ(items.back().id, idmAbout);
                                          EXPECT_EQ(items.back().text, "&About");
                                          // Strictly greater, because the separator takes up room
                                          // between the two items.
                                          EXPECT_GT(items.back().rect.top, close->rect.bottom);
                                          h.click(close->rect);
                                      },
                                  },
                                  after({"box WM_SYSCOMMAND 0xF093"}, closed)},
                      SysMenuCase{"CloseByAltF4",
                                  {[](ScriptedHost& h) {
                                      // The third flag of Held is Alt.
                                      h.key(VK_F4, Held{false, false, true});
                                  }},
                                  closed},
                      SysMenuCase{"AppendedItemByTheMouse",
                                  {
                                      clickSystemMenuBox,
                                      [](ScriptedHost& h) { clickOpenItem(h, idmAbout); },
                                      [](ScriptedHost&) { EXPECT_TRUE(inspect::openMenu().empty()); },
                                  },
                                  {"box WM_SYSCOMMAND 0xF093", "box WM_SYSCOMMAND 0x0110", "box WM_COMMAND 2 from 2"}},
                      SysMenuCase{
                          "AppendedItemByAltSpaceAndUp",
                          {
                              [](ScriptedHost& h) {
                                  h.key(VK_SPACE, Held{false, false, true});
                              },
                              [](ScriptedHost& h) {
                                  // A step of its own, since the menu must be up before Up and
                                  // Return can act on it.
                                  EXPECT_TRUE(openItem(SC_CLOSE));
                                  // Up from the first item wraps to the last.
                                  h.key(VK_UP);
                                  h.key(VK_RETURN);
                              },
                          },
                          {"box WM_SYSCOMMAND 0xF100 ' '", "box WM_SYSCOMMAND 0x0110", "box WM_COMMAND 2 from 2"}}),
    ByWhat());

}  // namespace
