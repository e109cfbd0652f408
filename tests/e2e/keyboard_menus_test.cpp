// The main screen's menus and its system menu's Move and Size from the
// keyboard, played through the script runner.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/program_run.h"

using nlohmann::json;

namespace {

const json* control(const json& window, int id) {
    for (const json& c : window["controls"])
        if (c["id"] == id) return &c;
    return nullptr;
}

const json& activeWindow(const json& dump) {
    for (const json& w : dump["windows"])
        if (w["active"] == true) return w;
    throw std::runtime_error("no active window");
}

std::string repeat(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line;
    return out;
}

// A calculator chosen by its letter opens with its field empty: the menu
// took the letter's character as well as its key.
struct LetterCase {
    const char* what;
    const char* script;
    const char* templateName;
    int field;
};

void PrintTo(const LetterCase& c, std::ostream* os) { *os << c.what; }

class ChosenByLetter : public ::testing::TestWithParam<LetterCase> {};

TEST_P(ChosenByLetter, OpensTheBoxWithItsFieldEmpty) {
    const LetterCase& c = GetParam();
    ProgramRun run = runProgram(std::string(c.script) + "dump\ntype 7\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 2u);
    const json& box = activeWindow(run.dumps[0]);
    EXPECT_EQ(box["template"], c.templateName);
    const json* field = control(box, c.field);
    ASSERT_TRUE(field);
    EXPECT_EQ((*field)["text"], "");
    EXPECT_TRUE((*field)["focus"]);
    // Typing still reaches the field afterwards.
    const json* typed = control(activeWindow(run.dumps[1]), c.field);
    ASSERT_TRUE(typed);
    EXPECT_EQ((*typed)["text"], "7");
}

INSTANTIATE_TEST_SUITE_P(
    Menu, ChosenByLetter,
    ::testing::Values(LetterCase{"CapacitorByAltPThenA", "key Alt+P\nkey A\n", "CAPBOXA", 230},
                      LetterCase{"SpoolsmithByALowerCaseLetter", "key Alt+P\nkey s\n", "COILBOXA", 113},
                      LetterCase{"DiplexerByItsLetterAfterTheArrows", "key Alt+P\nkey Down\nkey U\n", "DIPBOXA", 440},
                      // F10 selects the bar; a letter opens its popup, another chooses in it.
                      LetterCase{"VfoByLettersAfterF10", "key F10\nkey P\nkey N\n", "VFOBOXA", 607},
                      // A lone Alt, pressed and released, does what F10 does.
                      LetterCase{"VfoByLettersAfterALoneAlt", "key Alt\nkey P\nkey N\n", "VFOBOXA", 607}),
    [](const ::testing::TestParamInfo<LetterCase>& testInfo) { return std::string(testInfo.param.what); });

// Which command the keys end in tells where the menu's highlight went.
struct TrackCase {
    const char* what;
    const char* script;
    const char* opened;    // the template of the box the keys opened, when they call no help
    const char* helpCall;  // the help command they made (its window comes to the front), or null
};

void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.what; }

class MenuKeys : public ::testing::TestWithParam<TrackCase> {};

TEST_P(MenuKeys, EndInTheCommandTheHighlightWasOn) {
    const TrackCase& c = GetParam();
    ProgramRun run = runProgram("dump\n" + std::string(c.script) + "dump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 2u);
    const json& before = run.dumps[0];
    const json& after = run.dumps[1];
    const json& active = activeWindow(after);
    if (c.helpCall) {
        EXPECT_EQ(active["title"], "Tolvane Help");
        ASSERT_GT(after["help"].size(), before["help"].size());
        EXPECT_EQ(after["help"].back()["command"], c.helpCall);
    } else {
        EXPECT_EQ(active["template"], c.opened);
        EXPECT_EQ(after["help"].size(), before["help"].size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Highlight, MenuKeys,
    ::testing::Values(
        // Right opens the next popup at its first item.
        TrackCase{"AltPRightEnterIsHelpIndex", "key Alt+P\nkey Right\nkey Enter\n", nullptr, "HELP_INDEX"},
        TrackCase{"AltPDownEnterIsTheSecondItem", "key Alt+P\nkey Down\nkey Enter\n", "CAPBOXA", nullptr},
        TrackCase{"F10DownEnterIsTheFirstItem", "key F10\nkey Down\nkey Enter\n", "COILBOXA", nullptr},
        // A lone Alt selects the bar's first title: Right moves it to Help.
        // Outside the menu, Right and Enter would open the Cap Code Reader.
        TrackCase{"ALoneAltThenRightDownEnterIsHelpIndex", "key Alt\nkey Right\nkey Down\nkey Enter\n", nullptr,
                  "HELP_INDEX"},
        TrackCase{"ASecondLoneAltLeavesTheMenu", "key Alt\nkey Alt\nkey Right\nkey Enter\n", "CAPBOXA", nullptr},
        // A lone Shift or Ctrl is released again: Tab still goes forward
        // (Shift+Tab and Enter would press Exit).
        TrackCase{"ALoneShiftOrCtrlHoldsNothingDown", "key Shift\nkey Ctrl\nkey Tab\nkey Enter\n", "CAPBOXA", nullptr},
        // Escape leaves the title selected: Right moves it, Down opens that
        // popup at its first item.
        TrackCase{"EscapeThenRightDownEnterIsHelpIndex", "key Alt+P\nkey Escape\nkey Right\nkey Down\nkey Enter\n",
                  nullptr, "HELP_INDEX"},
        // A second Escape leaves the menu: Enter is the focused button's, Spoolsmith.
        TrackCase{"TwoEscapesLeaveTheMenu", "key Alt+H\nkey Escape\nkey Escape\nkey Enter\n", "COILBOXA", nullptr},
        // Left from the first popup opens the system menu, and Left again
        // the last popup.
        TrackCase{"LeftGoesRoundTheSystemMenuToTheLastPopup", "key Alt+P\nkey Left\nkey Left\nkey Down\nkey Enter\n",
                  "LISTBOX", nullptr}),
    [](const ::testing::TestParamInfo<TrackCase>& testInfo) { return std::string(testInfo.param.what); });

// Move and Size from the system menu by the keyboard. The main screen
// starts at [108, 69, 532, 410]; each arrow steps eight pixels.
struct GeometryCase {
    const char* what;
    std::string script;
    int dl, dt, dr, db;  // how far each edge of the main screen ends up moved
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.what; }

class KeyboardMoveSize : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(KeyboardMoveSize, ArrowsMoveTheOutlineAndEnterDropsIt) {
    const GeometryCase& c = GetParam();
    // After the loop a click on the desktop, and one on the caption, move nothing.
    ProgramRun run = runProgram("dump\n" + c.script + "dump\nmouse click 600 10\nmouse click 320 80\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 3u);
    const json* before = windowWithTemplate(run.dumps[0], "MAINSCREEN");
    const json* after = windowWithTemplate(run.dumps[1], "MAINSCREEN");
    const json* later = windowWithTemplate(run.dumps[2], "MAINSCREEN");
    ASSERT_TRUE(before && after && later);
    const json& b = (*before)["rect"];
    EXPECT_EQ((*after)["rect"], json::array({b[0].get<int>() + c.dl, b[1].get<int>() + c.dt, b[2].get<int>() + c.dr,
                                             b[3].get<int>() + c.db}));
    EXPECT_EQ((*later)["rect"], (*after)["rect"]);
    EXPECT_TRUE((*later)["active"]);
}

INSTANTIATE_TEST_SUITE_P(
    SystemMenu, KeyboardMoveSize,
    ::testing::Values(
        GeometryCase{"MoveByArrows", "sysmenu Move\nkey Right\nkey Right\nkey Down\nkey Enter\n", 16, 8, 16, 8},
        GeometryCase{"MoveChosenByItsLetter", "key Alt+Space\nkey M\nkey Up\nkey Left\nkey Enter\n", -8, -8, -8, -8},
        GeometryCase{"EscapePutsTheMoveBack", "sysmenu Move\nkey Right\nkey Down\nkey Escape\n", 0, 0, 0, 0},
        GeometryCase{"AClickEndsTheMoveWhereTheArrowsLeftIt", "sysmenu Move\nkey Down\nmouse click 20 460\n", 0, 8, 0,
                     8},
        // The caption's middle, where the pointer would be, is at x = 320:
        // forty steps take it to the screen's left edge, and no further.
        GeometryCase{"MoveStopsWhereThePointerMeetsTheScreensEdge",
                     "sysmenu Move\n" + repeat("key Left\n", 50) + "key Enter\n", -320, 0, -320, 0},
        // The first arrow picks the edge; the ones after it move that edge.
        GeometryCase{"SizeTheRightEdge", "sysmenu Size\nkey Right\nkey Right\nkey Right\nkey Left\nkey Enter\n", 0, 0,
                     8, 0},
        GeometryCase{"SizeACorner", "sysmenu Size\nkey Left\nkey Up\nkey Left\nkey Up\nkey Up\nkey Enter\n", -8, -16, 0,
                     0},
        GeometryCase{"EscapePutsTheSizeBack", "sysmenu Size\nkey Down\nkey Down\nkey Escape\n", 0, 0, 0, 0},
        GeometryCase{"EnterWithoutAnArrowChangesNothing", "sysmenu Size\nkey Enter\n", 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<GeometryCase>& testInfo) { return std::string(testInfo.param.what); });

}  // namespace
