// The menu bar by the keyboard: Alt+letter, Alt alone and F10 into the bar,
// the arrows, Enter, letters and Escape inside it; what the bar, the popup
// and the system-menu box show after each key or move of the mouse.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gdi/framebuffer.h"
#include "tests/platform/fixture_ids.h"
#include "tests/platform/test_program.h"

using namespace ptest;

namespace {

using Texts = std::vector<std::string>;
// The texts are as inspect gives them, ampersand included. The separator that Down passes over on
// its way to E&xit has no entry here, so inspect::openMenu must leave it out for the comparison to
// hold.
const Texts fileItems{"&New", "&Open", "E&xit"};
const Texts editItems{"&Copy", "&Paste"};

// With no popup open the list is empty, so comparing with Texts{} is how the cases ask whether a
// popup is closed. It doesn't tell whether the bar still has the keyboard; that shows in where the
// next key goes.
Texts openTexts() {
    Texts out;
    for (const inspect::MenuItemPlace& item : inspect::openMenu()) out.push_back(item.text);
    return out;
}

// The open popup's item drawn in the highlight colour, "" for none.
std::string highlighted(const ScriptedHost& h) {
    // Joining the texts makes a second highlight visible: with New and Open both drawn blue this
    // gives "&New&Open", which equals no single expected text.
    std::string found;
    // The sample lies two pixels in from the item's top left corner and must match the colour
    // exactly; an item of another colour there counts as not highlighted.
    for (const inspect::MenuItemPlace& item : inspect::openMenu())
        if (h.pixel(item.rect.left + 2, item.rect.top + 2) == gdi::rgbPixel(0, 0, 128)) found += item.text;
    return found;
}

// The third flag is Alt, so h.key('F', alt) is Alt+F and logs WM_SYSCOMMAND 0xF100 'f'.
constexpr Held alt{false, false, true};

// The box's field, which has the focus: what typing reached it.
std::string fieldText() {
    // The two bracketed answers differ from "", so a missing window or field fails the check for
    // an empty field and can't pass for one.
    std::optional<inspect::Window> active = inspect::activeWindow();
    if (!active) return "(no active window)";
    for (const inspect::Control& c : active->controls)
        if (c.id == IDC_EDIT) return c.text;
    return "(no field)";
}

// The log without the field's focus notices, which come and go with the box.
Lines withoutFieldNotices(Lines lines) {
    // The text stops before the " code N" that describeMessage may add, so the prefix matches the
    // field's notices whatever their code. A menu command has no " from" and the default button's
    // line reads "1 from 1", so those stay in the log.
    const std::string notice = "box WM_COMMAND " + std::to_string(IDC_EDIT) + " from " + std::to_string(IDC_EDIT);
    std::erase_if(lines, [&](const std::string& line) { return line.starts_with(notice); });
    return lines;
}

// A run of keys and the messages it must cause. The steps have to leave the menu again, because
// the test's own last Escape is meant for the box: with the bar still active it would be spent on
// the menu.
struct MenuCase {
    const char* what;
    // A step looks at what the key of the step before did, then sends its own. A key and the check
    // of its effect thus belong in two neighbouring steps.
    std::vector<ScriptedHost::Step> steps;
    Lines expected;  // what the box received, before the Escape that ends it
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of its
// raw bytes.
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.what; }

class MenuKeys : public ::testing::TestWithParam<MenuCase> {};

// The steps are queued before the program starts. DialogBox then runs the box until the last
// Escape, so what is on the screen has to be checked inside the steps, while the messages can wait
// in the log until the run is over.
TEST_P(MenuKeys, DriveTheMenuBar) {
    const MenuCase& c = GetParam();
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    DLGPROC proc = boxes.endingOnCancel("box");
    for (const ScriptedHost::Step& step : c.steps) host.then(step);
    // Both checks come before the Escape, while the box and its field still exist.
    host.then([](ScriptedHost& h) {
        EXPECT_EQ(openTexts(), Texts{}) << "a popup is still open";
        EXPECT_EQ(fieldText(), "") << "a key the menu took reached the field";
        h.key(VK_ESCAPE);
    });

    // Getting IDCANCEL back from DialogBox shows that the last Escape reached the box and not a
    // menu.
    EXPECT_EQ(runProgram(host, [&](HINSTANCE i) { return DialogBox(i, "MenuBox", nullptr, proc); }), IDCANCEL);

    // The closing Escape arrives as IDCANCEL, 2, with no " from" because its lParam names no
    // control. Adding the line here spares the cases from repeating it.
    Lines expected = c.expected;
    expected.push_back("box WM_COMMAND 2");
    EXPECT_EQ(withoutFieldNotices(log.lines({WM_SYSCOMMAND, WM_INITMENUPOPUP, WM_COMMAND})), expected);
}

// How to read the expected lines: 0xF100 with a letter is a menu entered by Alt+letter, without
// one by Alt alone or F10. The number after WM_INITMENUPOPUP is the popup's place, File 0 and Edit
// 1, and "system" marks the system menu. A command without " from" here comes from a menu item,
// while "1 from 1" is the default button and shows that Enter went to the box. The File items send
// 201 to 203, the Edit items 211 and 212.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, MenuKeys,
    ::testing::Values(MenuCase{"AltLetterOpensItsPopupAndTheArrowsMoveOverItsItems",
                               {
                                   [](ScriptedHost& h) { h.key('F', alt); },
                                   [](ScriptedHost& h) {
                                       EXPECT_EQ(openTexts(), fileItems);
                                       // A popup opened by its letter starts with the first item
                                       // highlighted, without a Down.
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
                                       // Down from the last item wraps to the first, and the Up
                                       // sent next wraps back to the last.
                                       EXPECT_EQ(highlighted(h), "&New");
                                       h.key(VK_UP);
                                   },
                                   [](ScriptedHost& h) {
                                       EXPECT_EQ(highlighted(h), "E&xit");
                                       // Enter chooses the highlighted E&xit and closes the popup,
                                       // which gives command 203.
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
                                       // The first Escape took away the popup but not the bar's
                                       // hold on the keyboard; the second, sent here, gives the
                                       // keys back to the box.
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
                                       // Alt alone selects the first title, File, and opens
                                       // nothing.
                                       EXPECT_EQ(openTexts(), Texts{});
                                       h.key(VK_RIGHT);
                                   },
                                   [](ScriptedHost& h) {
                                       // With no popup open, Right just moves the selection from
                                       // File to Edit. The Enter below then opens popup 1, and no
                                       // WM_INITMENUPOPUP 0 is logged on the way.
                                       EXPECT_EQ(openTexts(), Texts{});
                                       h.key(VK_RETURN);
                                   },
                                   [](ScriptedHost& h) {
                                       EXPECT_EQ(openTexts(), editItems);
                                       EXPECT_EQ(highlighted(h), "&Copy")
                                           << "opened from the keyboard at its first item";
                                       h.key(VK_DOWN);
                                   },
                                   [](ScriptedHost& h) {
                                       EXPECT_EQ(highlighted(h), "&Paste");
                                       h.key(VK_RETURN);
                                   },
                               },
                               {"box WM_SYSCOMMAND 0xF100", "box WM_INITMENUPOPUP 1", "box WM_COMMAND 212"}},
                      MenuCase{"F10EntersTheMenuBar",
                               {
                                   [](ScriptedHost& h) { h.key(VK_F10); },
                                   [](ScriptedHost& h) {
                                       EXPECT_EQ(openTexts(), Texts{});
                                       h.key(VK_RETURN);
                                   },
                                   [](ScriptedHost& h) {
                                       EXPECT_EQ(openTexts(), fileItems);
                                       // Two Escapes in one step: the first closes the popup, the
                                       // second leaves the bar. The Enter in the next step shows
                                       // that both took effect, as it reaches the default button.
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
                                       // Moving on with a popup open opens the neighbour at once,
                                       // so the log gains WM_INITMENUPOPUP 1 with no further
                                       // WM_SYSCOMMAND.
                                       EXPECT_EQ(openTexts(), editItems);
                                       h.key(VK_RIGHT);
                                   },
                                   [](ScriptedHost& h) {
                                       // The first item is enough to tell the system menu from the
                                       // other two popups; in the log it is the line ending in "0
                                       // system".
                                       EXPECT_EQ(openTexts().front(), "&Restore")
                                           << "Right from the last popup opens the system menu";
                                       h.key(VK_RIGHT);
                                   },
                                   [](ScriptedHost& h) {
                                       EXPECT_EQ(openTexts(), fileItems) << "and Right from there the first popup";
                                       // Both Lefts go in one step, so the stop in between is seen
                                       // in the log alone: the first gives "0 system", the second
                                       // 1 for Edit.
                                       h.key(VK_LEFT);
                                       h.key(VK_LEFT);
                                   },
                                   [](ScriptedHost& h) {
                                       EXPECT_EQ(openTexts(), editItems) << "Left goes round the other way";
                                       h.key(VK_ESCAPE);
                                       h.key(VK_ESCAPE);
                                   },
                               },
                               {"box WM_SYSCOMMAND 0xF100 'f'", "box WM_INITMENUPOPUP 0", "box WM_INITMENUPOPUP 1",
                                "box WM_INITMENUPOPUP 0 system", "box WM_INITMENUPOPUP 0",
                                "box WM_INITMENUPOPUP 0 system", "box WM_INITMENUPOPUP 1"}},
                      MenuCase{"AltWithALetterNoMenuHasBeepsAndStaysOutOfTheMenu",
                               {
                                   [](ScriptedHost& h) { h.key('Z', alt); },
                                   [](ScriptedHost& h) {
                                       // The beep and the 'z' in the log show that the letter was
                                       // looked up in the menu bar. No popup opens, and the Enter
                                       // below goes to the default button without an Escape before
                                       // it, so the bar did not keep the keyboard.
                                       EXPECT_EQ(h.beeps(), 1);
                                       EXPECT_EQ(openTexts(), Texts{});
                                       h.key(VK_RETURN);
                                   },
                               },
                               {"box WM_SYSCOMMAND 0xF100 'z'", "box WM_COMMAND 1 from 1"}}),
    ByWhat());

// What the menu shows on the screen: the bar's highlighted title, then in
// brackets the open popup's highlighted item ("[]": open with none), with
// "sys" first while the system-menu box shows pressed; "" out of the menu.
std::string menuState(const ScriptedHost& h) {
    std::optional<inspect::Window> active = inspect::activeWindow();
    if (!active) return "(no active window)";
    std::vector<std::string> parts;
    // A window without a system-menu box gives no rectangle and adds nothing here.
    if (std::optional<geom::Rect> box = inspect::systemMenuBox(active->handle)) {
        gdi::Pixel corner = h.pixel(box->left + 1, box->top + 1);
        // Dark grey is the pressed look, light grey the normal one. A third colour goes into the
        // result as words, so that the comparison fails with a hint and the box doesn't pass for
        // unpressed.
        if (corner == gdi::rgbPixel(63, 63, 63)) parts.push_back("sys");
        else if (corner != gdi::rgbPixel(192, 192, 192))
            parts.push_back("(system-menu box unlike either look)");
    }
    // A title under the open popup (the system menu's covers the bar) shows nothing.
    auto underPopup = [](int x, int y) {
        // Growing the item by one pixel takes in the rim around it. Without this test an item
        // lying over a title could lend it its blue: a highlighted &Restore on top of &File might
        // read as "sys &File [&Restore]".
        for (const inspect::MenuItemPlace& item : inspect::openMenu())
            if (item.rect.inflate(1, 1).contains(x, y)) return true;
        return false;
    };
    for (const inspect::MenuItemPlace& title : inspect::menuBar(active->handle)) {
        int x = title.rect.left + 2, y = title.rect.top + 2;
        // Each blue title is listed, so two highlighted at once would show as "&File &Edit" and
        // fail the comparison.
        if (!underPopup(x, y) && h.pixel(x, y) == gdi::rgbPixel(0, 0, 128)) parts.push_back(title.text);
    }
    // The brackets are added even when no item is blue, since "&File []" (popup open) and "&File"
    // (title selected, popup closed) are different states.
    if (!inspect::openMenu().empty()) parts.push_back("[" + highlighted(h) + "]");
    std::string out;
    // The space goes in front of every part but the first: "&File" and "[&New]" become "&File
    // [&New]".
    for (const std::string& part : parts) out += (out.empty() ? "" : " ") + part;
    return out;
}

// Makes a step out of a key for the case tables. The captures are copies, because the step runs
// long after this call has returned.
ScriptedHost::Step press(int vk, Held held = {}) {
    return [=](ScriptedHost& h) { h.key(vk, held); };
}

// The mouse over (or clicking) a title of the bar or an item of the open popup.
ScriptedHost::Step mouseOn(std::string text, bool click) {
    // The places are looked up when the step runs, not when it is made: the case tables are built
    // before a box exists, and a popup's items have places only while it is open.
    return [=](ScriptedHost& h) {
        std::optional<inspect::Window> active = inspect::activeWindow();
        ASSERT_TRUE(active);
        // Titles come before popup items and the first match wins, so a text found in both would
        // mean the title.
        std::vector<inspect::MenuItemPlace> places = inspect::menuBar(active->handle);
        for (const inspect::MenuItemPlace& item : inspect::openMenu()) places.push_back(item);
        for (const inspect::MenuItemPlace& place : places)
            if (place.text == text) {
                POINT c = centreOf(place.rect);
                if (click) h.click(c.x, c.y);
                else
                    h.move(c.x, c.y);
                return;
            }
        // Reached when nothing matched, as a match returns above. No mouse input is sent then, and
        // the failure names the text.
        ADD_FAILURE() << "no title or item " << text << " on the screen";
    };
}

// The system-menu box has no text for mouseOn to search by, so it gets a step of its own. Its
// rectangle, too, is asked for when the step runs.
ScriptedHost::Step clickSystemMenuBox() {
    return [](ScriptedHost& h) {
        std::optional<inspect::Window> active = inspect::activeWindow();
        ASSERT_TRUE(active);
        std::optional<geom::Rect> box = inspect::systemMenuBox(active->handle);
        ASSERT_TRUE(box);
        h.click(*box);
    };
}

// One act and what the screen must show for it, read one host step after the act.
struct Track {
    ScriptedHost::Step act;
    std::string shows;  // as menuState gives it
};

// A walk through the menu. The last entry must show "", out of the menu, so that the test's
// closing Escape ends the box.
struct TrackCase {
    const char* what;
    std::vector<Track> steps;
    Lines commands;  // what the box received, before the Escape that ends it
};

void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.what; }

class MenuTracking : public ::testing::TestWithParam<TrackCase> {};

// For n entries the host gets n + 2 steps: one for the first act, n that check an entry and then
// do the next act, and the closing one. With three entries that is act 1; check 1, act 2; check 2,
// act 3; check 3; Escape.
TEST_P(MenuTracking, ShowsAfterEachStep) {
    const TrackCase& c = GetParam();
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    DLGPROC proc = boxes.endingOnCancel("box");
    host.then(c.steps.front().act);
    // The step takes i by value, since it needs the number it was made with after the loop has
    // moved on. c can be a reference because the parameter outlives the run.
    for (size_t i = 0; i < c.steps.size(); ++i)
        host.then([&c, i](ScriptedHost& h) {
            EXPECT_EQ(menuState(h), c.steps[i].shows) << "after step " << i + 1;
            // The last entry has no act after it, so its step checks and sends nothing.
            if (i + 1 < c.steps.size()) c.steps[i + 1].act(h);
        });
    host.then([](ScriptedHost& h) {
        EXPECT_EQ(fieldText(), "") << "a key the menu took reached the field";
        h.key(VK_ESCAPE);
    });

    EXPECT_EQ(runProgram(host, [&](HINSTANCE i) { return DialogBox(i, "MenuBox", nullptr, proc); }), IDCANCEL);

    // Just the commands are compared here; the opening of popups is judged by the screen. An empty
    // list means that no WM_COMMAND reached the box before the Escape, apart from the field's
    // notices.
    Lines expected = c.commands;
    expected.push_back("box WM_COMMAND 2");
    EXPECT_EQ(withoutFieldNotices(log.lines({WM_COMMAND})), expected);
}

// A popup opened by a key highlights its first item, one opened by the mouse none: a click on File
// gives "&File []", Right from there "&Edit [&Copy]". Escape goes back one level when the menu was
// entered through the bar ("&File [&New]", "&File", ""), but leaves at once when Alt+Space or a
// click on the box opened the system menu ("sys [&Restore]", ""). A click on the title of the open
// popup closes it and leaves the menu.
INSTANTIATE_TEST_SUITE_P(
    Highlight, MenuTracking,
    ::testing::Values(TrackCase{"TheArrowsCarryTheTitleAndEscapeStepsBackOut",
                                {{press('F', alt), "&File [&New]"},
                                 {press(VK_RIGHT), "&Edit [&Copy]"},
                                 {press(VK_LEFT), "&File [&New]"},
                                 {press(VK_DOWN), "&File [&Open]"},
                                 {press(VK_ESCAPE), "&File"},
                                 {press(VK_RIGHT), "&Edit"},
                                 {press(VK_DOWN), "&Edit [&Copy]"},
                                 {press(VK_ESCAPE), "&Edit"},
                                 {press(VK_ESCAPE), ""}},
                                {}},
                      TrackCase{"F10ThenDownOpensAtTheFirstItem",
                                {{press(VK_F10), "&File"}, {press(VK_DOWN), "&File [&New]"}, {press(VK_RETURN), ""}},
                                {"box WM_COMMAND 201"}},
                      TrackCase{"EnterOnATitleOpensAtTheFirstItem",
                                {{press(VK_MENU), "&File"},
                                 {press(VK_RETURN), "&File [&New]"},
                                 {press(VK_ESCAPE), "&File"},
                                 {press(VK_ESCAPE), ""}},
                                {}},
                      TrackCase{"LettersTypedInTheMenuOpenAndChooseAndAreNotTyped",
                                {{press(VK_MENU), "&File"},
                                 {press('E'), "&Edit [&Copy]"},
                                 {press('Z'), "&Edit [&Copy]"},  // no item: a beep
                                 {press('P', Held{true, false, false}), ""}},
                                {"box WM_COMMAND 212"}},
                      TrackCase{
                          "ALetterWithAltHeldInThePopupChoosesToo",
                          {{press('F', alt), "&File [&New]"}, {[](ScriptedHost& h) { h.keyWhileHeld('O', alt); }, ""}},
                          {"box WM_COMMAND 202"}},
                      TrackCase{"TheMouseKeepsTheOpenPopupsTitleHighlighted",
                                {{mouseOn("&File", true), "&File []"},
                                 {mouseOn("&Edit", false), "&Edit []"},
                                 {mouseOn("&Paste", false), "&Edit [&Paste]"},
                                 {mouseOn("&File", false), "&File []"},
                                 {press(VK_RIGHT), "&Edit [&Copy]"},
                                 {mouseOn("&Edit", true), ""}},
                                {}},
                      TrackCase{"TheSystemMenuBoxShowsPressedWhileItsMenuIsOpen",
                                {{press(VK_SPACE, alt), "sys [&Restore]"},
                                 {press(VK_DOWN), "sys [&Move]"},
                                 {press('Z'), "sys [&Move]"},
                                 {press(VK_ESCAPE), ""},
                                 {clickSystemMenuBox(), "sys []"},
                                 {press(VK_ESCAPE), ""}},
                                {}},
                      // Left and Right go round the system-menu box and the
                      // titles; on the box, Enter or Down opens its menu and
                      // Escape closes it and leaves the box selected.
                      TrackCase{"LeftAndRightGoRoundTheSystemMenuBoxAndTheTitles",
                                {{press(VK_MENU), "&File"},
                                 {press(VK_LEFT), "sys"},
                                 {press(VK_LEFT), "&Edit"},
                                 {press(VK_RIGHT), "sys"},
                                 {press(VK_RETURN), "sys [&Restore]"},
                                 {press(VK_ESCAPE), "sys"},
                                 {press(VK_DOWN), "sys [&Restore]"},
                                 {press(VK_RIGHT), "&File [&New]"},
                                 {press(VK_LEFT), "sys [&Restore]"},
                                 {press(VK_ESCAPE), "sys"},
                                 {press(VK_RIGHT), "&File"},
                                 {press(VK_ESCAPE), ""}},
                                {}},
                      TrackCase{"FromTheSystemMenuRightOpensTheFirstPopup",
                                {{press(VK_SPACE, alt), "sys [&Restore]"},
                                 {press(VK_RIGHT), "&File [&New]"},
                                 {press(VK_RIGHT), "&Edit [&Copy]"},
                                 {press(VK_RETURN), ""}},
                                {"box WM_COMMAND 211"}},
                      // Move, then Enter ends the move where it began.
                      TrackCase{"ALetterInTheSystemMenuChoosesItsItemAndIsNotTyped",
                                {{press(VK_SPACE, alt), "sys [&Restore]"}, {press('M'), ""}, {press(VK_RETURN), ""}},
                                {}}),
    ByWhat());

// Enters the menu twice, by Alt+F and then by Alt+Space, to show that WM_INITMENU comes once for
// each entry and ahead of the popup's own message, for the system menu as well.
TEST(MenuMessages, EnteringAMenuSendsWmInitMenuBeforeItsFirstPopup) {
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    DLGPROC proc = boxes.endingOnCancel("box");
    host.then([](ScriptedHost& h) { h.key('F', alt); })
        .then([](ScriptedHost& h) {
            // A popup opened from the bar takes two Escapes to leave, one for the popup and one
            // for the bar. With just one, the Alt+Space below would come while the bar is still
            // active and would not be a second entry.
            h.key(VK_ESCAPE);
            h.key(VK_ESCAPE);
        })
        .then([](ScriptedHost& h) { h.key(VK_SPACE, alt); })
        .then([](ScriptedHost& h) {
            // If the system menu had not opened, the Escape below would go to the box and end it
            // one step early.
            EXPECT_NE(openTexts(), Texts{});
            // One Escape is enough for a system menu opened by Alt+Space, which has no bar level
            // to go back to; the one in the next step is for the box.
            h.key(VK_ESCAPE);
        })
        .then([](ScriptedHost& h) { h.key(VK_ESCAPE); });

    EXPECT_EQ(runProgram(host, [&](HINSTANCE i) { return DialogBox(i, "MenuBox", nullptr, proc); }), IDCANCEL);

    EXPECT_EQ(log.lines({WM_INITMENU, WM_INITMENUPOPUP}),
              (Lines{"box WM_INITMENU", "box WM_INITMENUPOPUP 0", "box WM_INITMENU", "box WM_INITMENUPOPUP 0 system"}));
}

}  // namespace
