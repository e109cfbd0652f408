// The menu bar by the keyboard: Alt+letter, Alt alone and F10 into the bar,
// the arrows, Enter, letters and Escape inside it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gdi/framebuffer.h"
#include "tests/platform/fixture_ids.h"
#include "tests/platform/test_program.h"

using namespace ptest;

namespace {

using Texts = std::vector<std::string>;
const Texts fileItems{"&New", "&Open", "E&xit"};
const Texts editItems{"&Copy", "&Paste"};

Texts openTexts() {
    Texts out;
    for (const inspect::MenuItemPlace& item : inspect::openMenu()) out.push_back(item.text);
    return out;
}

// The open popup's item drawn in the highlight colour, "" for none.
std::string highlighted(const ScriptedHost& h) {
    std::string found;
    for (const inspect::MenuItemPlace& item : inspect::openMenu())
        if (h.pixel(item.rect.left + 2, item.rect.top + 2) == gdi::rgbPixel(0, 0, 128)) found += item.text;
    return found;
}

constexpr Held alt{false, false, true};

struct MenuCase {
    const char* what;
    std::vector<ScriptedHost::Step> steps;
    Lines expected;  // what the box received, before the Escape that ends it
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.what; }

class MenuKeys : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuKeys, DriveTheMenuBar) {
    const MenuCase& c = GetParam();
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    DLGPROC proc = boxes.proc("box", [&](HWND h, UINT message, WPARAM wParam, LPARAM) -> DWORD {
        if (message == WM_COMMAND && wParam == IDCANCEL) EndDialog(h, IDCANCEL);
        return message == WM_INITDIALOG || message == WM_COMMAND;
    });
    for (const ScriptedHost::Step& step : c.steps) host.then(step);
    host.then([](ScriptedHost& h) {
        EXPECT_EQ(openTexts(), Texts{}) << "a popup is still open";
        h.key(VK_ESCAPE);
    });

    EXPECT_EQ(runProgram(host, [&](HINSTANCE i) { return DialogBox(i, "MenuBox", nullptr, proc); }), IDCANCEL);

    Lines expected = c.expected;
    expected.push_back("box WM_COMMAND 2");
    EXPECT_EQ(log.lines({WM_SYSCOMMAND, WM_INITMENUPOPUP, WM_COMMAND}), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keyboard, MenuKeys,
    ::testing::Values(
        MenuCase{"AltLetterOpensItsPopupAndTheArrowsMoveOverItsItems",
                 {
                     [](ScriptedHost& h) { h.key('F', alt); },
                     [](ScriptedHost& h) {
                         EXPECT_EQ(openTexts(), fileItems);
                         EXPECT_EQ(highlighted(h), "&New");
                         h.key(VK_DOWN);
                     },
                     [](ScriptedHost& h) {
                         EXPECT_EQ(highlighted(h), "&Open");
                         h.key(VK_DOWN);
                     },
                     [](ScriptedHost& h) {
                         EXPECT_EQ(highlighted(h), "E&xit") << "the separator is passed over";
                         h.key(VK_DOWN);
                     },
                     [](ScriptedHost& h) {
                         EXPECT_EQ(highlighted(h), "&New");
                         h.key(VK_UP);
                     },
                     [](ScriptedHost& h) {
                         EXPECT_EQ(highlighted(h), "E&xit");
                         h.key(VK_RETURN);
                     },
                 },
                 {"box WM_SYSCOMMAND 0xF100 'f'", "box WM_INITMENUPOPUP 0", "box WM_COMMAND 203"}},
        MenuCase{"ALetterInTheOpenPopupChoosesItsItem",
                 {
                     [](ScriptedHost& h) { h.key('F', alt); },
                     [](ScriptedHost& h) { h.key('O'); },
                 },
                 {"box WM_SYSCOMMAND 0xF100 'f'", "box WM_INITMENUPOPUP 0", "box WM_COMMAND 202"}},
        MenuCase{"EscapeClosesThePopupAndThenLeavesTheMenuBar",
                 {
                     [](ScriptedHost& h) { h.key('E', alt); },
                     [](ScriptedHost& h) {
                         EXPECT_EQ(openTexts(), editItems);
                         h.key(VK_ESCAPE);
                     },
                     [](ScriptedHost& h) {
                         EXPECT_EQ(openTexts(), Texts{});
                         h.key(VK_ESCAPE);
                     },
                     // Out of the menu, Enter reaches the box's default button.
                     [](ScriptedHost& h) { h.key(VK_RETURN); },
                 },
                 {"box WM_SYSCOMMAND 0xF100 'e'", "box WM_INITMENUPOPUP 1", "box WM_COMMAND 1 from 1"}},
        MenuCase{"AltAloneThenRightAndEnterOpensTheNextPopup",
                 {
                     [](ScriptedHost& h) { h.key(VK_MENU); },
                     [](ScriptedHost& h) {
                         EXPECT_EQ(openTexts(), Texts{});
                         h.key(VK_RIGHT);
                     },
                     [](ScriptedHost& h) {
                         EXPECT_EQ(openTexts(), Texts{});
                         h.key(VK_RETURN);
                     },
                     [](ScriptedHost& h) {
                         EXPECT_EQ(openTexts(), editItems);
                         EXPECT_EQ(highlighted(h), "");
                         h.key(VK_DOWN);
                     },
                     [](ScriptedHost& h) {
                         EXPECT_EQ(highlighted(h), "&Copy");
                         h.key(VK_RETURN);
                     },
                 },
                 {"box WM_SYSCOMMAND 0xF100", "box WM_INITMENUPOPUP 1", "box WM_COMMAND 211"}},
        MenuCase{"F10EntersTheMenuBar",
                 {
                     [](ScriptedHost& h) { h.key(VK_F10); },
                     [](ScriptedHost& h) {
                         EXPECT_EQ(openTexts(), Texts{});
                         h.key(VK_RETURN);
                     },
                     [](ScriptedHost& h) {
                         EXPECT_EQ(openTexts(), fileItems);
                         h.key(VK_ESCAPE);
                         h.key(VK_ESCAPE);
                     },
                     [](ScriptedHost& h) { h.key(VK_RETURN); },
                 },
                 {"box WM_SYSCOMMAND 0xF100", "box WM_INITMENUPOPUP 0", "box WM_COMMAND 1 from 1"}},
        MenuCase{"RightAndLeftWithAPopupOpenOpenTheNeighbours",
                 {
                     [](ScriptedHost& h) { h.key('F', alt); },
                     [](ScriptedHost& h) { h.key(VK_RIGHT); },
                     [](ScriptedHost& h) {
                         EXPECT_EQ(openTexts(), editItems);
                         h.key(VK_RIGHT);
                     },
                     [](ScriptedHost& h) {
                         EXPECT_EQ(openTexts(), fileItems) << "Right wraps from the last popup to the first";
                         h.key(VK_LEFT);
                     },
                     [](ScriptedHost& h) {
                         EXPECT_EQ(openTexts(), editItems);
                         h.key(VK_ESCAPE);
                         h.key(VK_ESCAPE);
                     },
                 },
                 {"box WM_SYSCOMMAND 0xF100 'f'", "box WM_INITMENUPOPUP 0", "box WM_INITMENUPOPUP 1",
                  "box WM_INITMENUPOPUP 0", "box WM_INITMENUPOPUP 1"}},
        MenuCase{"AltWithALetterNoMenuHasBeepsAndStaysOutOfTheMenu",
                 {
                     [](ScriptedHost& h) { h.key('Z', alt); },
                     [](ScriptedHost& h) {
                         EXPECT_EQ(h.beeps(), 1);
                         EXPECT_EQ(openTexts(), Texts{});
                         h.key(VK_RETURN);
                     },
                 },
                 {"box WM_SYSCOMMAND 0xF100 'z'", "box WM_COMMAND 1 from 1"}}),
    ByWhat());

TEST(MenuMessages, EnteringAMenuSendsWmInitMenuBeforeItsFirstPopup) {
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    DLGPROC proc = boxes.proc("box", [&](HWND h, UINT message, WPARAM wParam, LPARAM) -> DWORD {
        if (message == WM_COMMAND && wParam == IDCANCEL) EndDialog(h, IDCANCEL);
        return message == WM_INITDIALOG || message == WM_COMMAND;
    });
    host.then([](ScriptedHost& h) { h.key('F', alt); })
        .then([](ScriptedHost& h) {
            h.key(VK_ESCAPE);
            h.key(VK_ESCAPE);
        })
        .then([](ScriptedHost& h) { h.key(VK_SPACE, alt); })
        .then([](ScriptedHost& h) {
            EXPECT_NE(openTexts(), Texts{});
            h.key(VK_ESCAPE);
        })
        .then([](ScriptedHost& h) { h.key(VK_ESCAPE); });

    EXPECT_EQ(runProgram(host, [&](HINSTANCE i) { return DialogBox(i, "MenuBox", nullptr, proc); }), IDCANCEL);

    EXPECT_EQ(log.lines({WM_INITMENU, WM_INITMENUPOPUP}),
              (Lines{"box WM_INITMENU", "box WM_INITMENUPOPUP 0", "box WM_INITMENU", "box WM_INITMENUPOPUP 0 system"}));
}

}  // namespace
