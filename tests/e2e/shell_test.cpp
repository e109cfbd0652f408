// The main screen, its commands, the message and About boxes, help, and
// every way out of the program, played through the script runner.
#include <gtest/gtest.h>

#include "platform/help/winhelp.h"
#include "platform/run.h"
#include "tests/e2e/program_run.h"

using nlohmann::json;

namespace {

// Gives the first control with the id, as a reference into the dump. A missing one throws, so the
// test fails with the id named instead of going on with a null.
const json& control(const json& window, int id) {
    for (const json& c : window["controls"])
        if (c["id"] == id) return c;
    throw std::runtime_error("no control " + std::to_string(id));
}

// Rectangles hold left, top, right and bottom edges, so a size is a difference and not a stored
// value.
int width(const json& r) { return r[2].get<int>() - r[0].get<int>(); }
int height(const json& r) { return r[3].get<int>() - r[1].get<int>(); }

// The halves round down as integers: a main screen of 424 x 341 on 640 x 480 stands at 108 and,
// from 139 / 2, at 69.
void expectCentred(const json& rect, int screenW = 640, int screenH = 480) {
    EXPECT_EQ(rect[0].get<int>(), (screenW - width(rect)) / 2);
    EXPECT_EQ(rect[1].get<int>(), (screenH - height(rect)) / 2);
}

// Counts in the record of the last run, so it must be called after the run in question and before
// another starts.
int helpQuits() {
    int n = 0;
    for (const help::Request& r : platform::lastRunHelpRequests()) n += r.command == "HELP_QUIT";
    return n;
}

// Compared whole with the box's text, so the carriage returns, the last one included, are part of
// what is expected.
const char* const distribution =
    "Distribution:\r\rThis program is freeware.\r\rA small fee to cover the cost of a diskette,\r"
    "shipping and handling is permitted only.\r";

}  // namespace

TEST(MainScreen, CaptionPlaceAndButtonsFollowTheTemplate) {
    ProgramRun run = runProgram("dump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 1u);
    const json* main = windowWithTemplate(run.dumps[0], "MAINSCREEN");
    ASSERT_TRUE(main);
    EXPECT_EQ((*main)["title"], "Tolvane");
    EXPECT_TRUE((*main)["active"]);
    expectCentred((*main)["rect"]);
    const json& client = (*main)["client"];
    EXPECT_EQ(width(client), 208 * 2);
    EXPECT_EQ(height(client), 148 * 2);
    // Positions are in the template's units, each two pixels here both ways. The button at 69, 2
    // starts 138, 4 from the client corner and, being 140 x 30 pixels, ends at 278, 34; one at -1
    // starts two pixels left of the client area.
    struct Button {
        int id;
        const char* text;
        int x, y;
    };
    // Listed in the order the dump gives the controls, since the loop compares them by index and
    // not by id.
    const Button buttons[] = {
        {101, "Spoolsmith", -1, 2},       {102, "Cap Code Reader", 69, 2}, {103, "Universal Diplexer", 138, 2},
        {104, "Power Converter", -1, 17}, {105, "Universal VFO", 69, 17},  {110, "Articles", 138, 17},
        {109, "Future Versions", -1, 32}, {108, "Distribution ", 69, 32},  {199, "Exit", 138, 32}};
    // Must stop the test on a mismatch, as the loop below indexes the controls by this count.
    ASSERT_EQ((*main)["controls"].size(), std::size(buttons));
    for (size_t i = 0; i < std::size(buttons); ++i) {
        const json& c = (*main)["controls"][i];
        SCOPED_TRACE(buttons[i].text);
        EXPECT_EQ(c["id"], buttons[i].id);
        EXPECT_EQ(c["class"], "BUTTON");
        EXPECT_EQ(c["text"], buttons[i].text);
        EXPECT_EQ(
            c["rect"],
            json::array({client[0].get<int>() + 2 * buttons[i].x, client[1].get<int>() + 2 * buttons[i].y,
                         client[0].get<int>() + 2 * buttons[i].x + 140, client[1].get<int>() + 2 * buttons[i].y + 30}));
    }
    // Nobody set the focus, so the first tab stop has it, and as a push
    // button with the focus it is the default for the time.
    EXPECT_TRUE((*main)["controls"][0]["focus"]);
    EXPECT_TRUE((*main)["controls"][0]["default"]);
    EXPECT_FALSE((*main)["controls"][8]["default"]);
    // Opening made one brush, one menu bitmap, one icon and one procedure
    // instance, and placed the help window.
    EXPECT_EQ(run.dumps[0]["objects"],
              json::parse(R"({"brush":1,"bitmap":1,"palette":0,"dc":0,"icon":1,"procinstance":1})"));
    const json& help = run.dumps[0]["help"];
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0]["command"], "HELP_SETWINPOS");
    EXPECT_EQ(help[0]["file"], helpFilePath());
    // The first four numbers are 1/1024ths of the screen: on 640 x 480 they come to 6, 4, 407 and
    // 470 once rounded down, the rectangle the help window has when it opens.
    EXPECT_EQ(help[0]["data"], "10,10,652,1004,0");
}

TEST(MainScreen, ButtonAndMenuOpenTheSameDistributionMessage) {
    // The caption ends in a blank, so the button's name has to be quoted to keep it.
    for (const char* open : {"click \"Distribution \"", "menu Documents Distribution"}) {
        SCOPED_TRACE(open);
        ProgramRun run = runProgram(std::string(open) + "\ndump\nkey Escape\ndump\nkey Enter\ndump\n");
        ASSERT_EQ(run.status, 0);
        ASSERT_EQ(run.dumps.size(), 3u);
        const json* box = windowWithTemplate(run.dumps[0], "MESSAGEBOX");
        ASSERT_TRUE(box);
        EXPECT_EQ((*box)["title"], "Tolvane");
        EXPECT_TRUE((*box)["active"]);
        EXPECT_EQ(control(*box, 101)["text"], distribution);
        expectCentred((*box)["rect"]);
        // The main screen is disabled while the box is up.
        EXPECT_FALSE((*windowWithTemplate(run.dumps[0], "MAINSCREEN"))["enabled"]);
        // One brush belongs to the main screen and the second to the box.
        EXPECT_EQ(run.dumps[0]["objects"]["brush"], 2);
        // Escape leaves it open; Enter closes it and its brush is gone.
        EXPECT_TRUE(windowWithTemplate(run.dumps[1], "MESSAGEBOX"));
        EXPECT_FALSE(windowWithTemplate(run.dumps[2], "MESSAGEBOX"));
        EXPECT_TRUE((*windowWithTemplate(run.dumps[2], "MAINSCREEN"))["enabled"]);
        EXPECT_EQ(run.dumps[2]["objects"]["brush"], 1);
    }
}

// The box is open in dumps 0 and 2 and closed in 1 and 3. A brush kept after closing would show as
// 2 in dump 1, and one reused without being made again would leave dump 2 at 1. The Exit clicked
// here is the box's own, so the program runs on to the last dump.
TEST(MainScreen, EachOpeningOfABoxMakesAFreshBrush) {
    ProgramRun run = runProgram(
        "click \"Distribution \"\ndump\nclick Exit\ndump\nclick \"Distribution \"\ndump\nclick Exit\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 4u);
    for (int i : {0, 2}) EXPECT_EQ(run.dumps[size_t(i)]["objects"]["brush"], 2);
    for (int i : {1, 3}) EXPECT_EQ(run.dumps[size_t(i)]["objects"]["brush"], 1);
}

TEST(MainScreen, AboutBoxShowsStringZeroAndClosesOnlyByExit) {
    ProgramRun run = runProgram("menu Help About...\ndump\nkey Escape\ndump\nclick Exit\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 3u);
    const json* about = windowWithTemplate(run.dumps[0], "ABOUTBOX");
    ASSERT_TRUE(about);
    EXPECT_EQ((*about)["title"], "About Tolvane");
    std::string text = control(*about, 101)["text"];
    EXPECT_NE(text.find("Tolvane"), std::string::npos);
    EXPECT_EQ(text.find("String table error"), std::string::npos);
    expectCentred((*about)["rect"]);
    EXPECT_TRUE(windowWithTemplate(run.dumps[1], "ABOUTBOX"));
    EXPECT_FALSE(windowWithTemplate(run.dumps[2], "ABOUTBOX"));
    // Back to the main screen's own instance: the one made for the About box has been freed.
    EXPECT_EQ(run.dumps[2]["objects"]["procinstance"], 1);
}

TEST(MainScreen, HelpMenuAsksTheHelpEngine) {
    // The help list gathers requests over the whole run, beginning with the HELP_SETWINPOS of the
    // opening, so back() is the one the latest menu command made.
    ProgramRun run = runProgram("menu Help \"Using help\"\ndump\nactivate Tolvane\nmenu Help Index\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 2u);
    const json& first = run.dumps[0]["help"].back();
    EXPECT_EQ(first["command"], "HELP_HELPONHELP");
    EXPECT_EQ(first["file"], "");
    const json& second = run.dumps[1]["help"].back();
    EXPECT_EQ(second["command"], "HELP_INDEX");
    EXPECT_EQ(second["file"], helpFilePath());
    // The help window lives on the same screen, placed by 1/1024 of it.
    const json& helpWindow = run.dumps[1]["windows"][0];
    EXPECT_EQ(helpWindow["template"], nullptr);
    EXPECT_EQ(helpWindow["title"], "Tolvane Help");
    EXPECT_EQ(helpWindow["rect"], json::array({6, 4, 6 + 407, 4 + 470}));
}

// A modal box disables the main screen but not the help window, which can still be made active and
// come first in the window list while the box stays open.
TEST(MainScreen, HelpWindowStaysUsableWhileABoxIsModal) {
    ProgramRun run =
        runProgram("menu Help Index\nactivate Tolvane\nclick \"Distribution \"\nactivate \"Tolvane Help\"\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.dumps[0]["windows"][0]["title"], "Tolvane Help");
    EXPECT_TRUE(run.dumps[0]["windows"][0]["active"]);
    EXPECT_TRUE(windowWithTemplate(run.dumps[0], "MESSAGEBOX"));
}

TEST(MainScreen, AClickOnTheDisabledMainScreenBringsTheBoxForward) {
    // The point must lie on the main screen, which spans 108 to 532 across and 69 to 410 down, yet
    // outside the box, or the click would not test the disabled window.
    ProgramRun run = runProgram("click \"Distribution \"\nmouse click 130 380\ndump\n");
    ASSERT_EQ(run.status, 0);
    const json& top = run.dumps[0]["windows"][0];
    EXPECT_EQ(top["template"], "MESSAGEBOX");
    EXPECT_TRUE(top["active"]);
}

TEST(MainScreen, MinimisesToAnIconAndComesBack) {
    // The double click has to land on the icon, which the checks below place in the bottom 64 rows
    // of the screen; 440 is within them.
    ProgramRun run = runProgram("sysmenu Minimize\ndump\nmouse dblclick 37 440\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 2u);
    const json& icon = run.dumps[0]["windows"][0];
    EXPECT_TRUE(icon["minimized"]);
    EXPECT_EQ(width(icon["rect"]), 32);
    EXPECT_GE(icon["rect"][1].get<int>(), 480 - 64);
    const json& back = run.dumps[1]["windows"][0];
    EXPECT_FALSE(back["minimized"]);
    // Still centred, so restoring gives back the place the window had before it was minimised.
    expectCentred(back["rect"]);
}

struct ExitCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ from case to case.
    const char* name;
    const char* script;
    int brushesLeft;  // a box open at exit keeps its own brush
};

class ExitSequence : public testing::TestWithParam<ExitCase> {};

// However the program is left, its exit code must run exactly once: a second pass would show as
// two HELP_QUIT requests, a skipped one as none. The leftovers are read after the run and count
// what was still held when it ended.
TEST_P(ExitSequence, RunsOnceReleasesAndEnds) {
    ProgramRun run = runProgram(GetParam().script);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(helpQuits(), 1);
    platform::Leftovers left = platform::lastRunLeftovers();
    EXPECT_EQ(left.brush, GetParam().brushesLeft);
    EXPECT_EQ(left.bitmap, 0);
    EXPECT_EQ(left.icon, 0);
    EXPECT_EQ(left.dc, 0);
}

// The last case closes the program with the message box still up: the main screen's brush is
// released, and the one left over is the box's.
INSTANTIATE_TEST_SUITE_P(EveryWayOut, ExitSequence,
                         testing::Values(ExitCase{"button", "click Exit\n", 0},
                                         ExitCase{"menu", "menu Programs Exit\n", 0},
                                         ExitCase{"systemMenu", "sysmenu Close\n", 0},
                                         ExitCase{"altF4", "key Alt+F4\n", 0}, ExitCase{"hostClose", "close\n", 0},
                                         ExitCase{"hostCloseOverABox", "click \"Distribution \"\nclose\n", 1}),
                         [](const testing::TestParamInfo<ExitCase>& i) { return std::string(i.param.name); });

// A script that ends with boxes open ends each of them through the program,
// innermost first: the program gets past each DialogBox and frees the
// procedure instance it made for it.
TEST(EndOfScript, EndsTheOpenBoxesThroughTheProgram) {
    // The script has no exit command, so the run ends with two boxes nested over the main screen.
    ProgramRun run = runProgram("click \"Universal VFO\"\nclick XL\ndump\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.dumps[0]["objects"]["procinstance"], 3);  // the main screen, the VFO and its XL box
    // Zero and not one: the main screen's own instance is freed as well as those of the two boxes.
    EXPECT_EQ(platform::lastRunLeftovers().procinstance, 0);
    EXPECT_EQ(platform::lastRunLeftovers().dc, 0);
}
