// The script runner's list box parts, run in process on the Lists box: the
// dump's items, selected and top, `click TARGET ITEM` and `dblclick TARGET
// ITEM` on the entries shown, and the runner's errors for them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "hosts/headless/runner.h"
#include "platform/run.h"
#include "tests/listbox/fixture_ids.h"
#include "tests/listbox/list_program.h"

using namespace lbtest;
using nlohmann::json;

namespace {

// What one script left behind: the status, each dump parsed in the order it was written, and the
// text sent to stderr.
struct ScriptRun {
    int status = 0;
    std::vector<json> dumps;
    std::string err;
};

// List holds 20 entries and shows 7; Loose holds 7 and shows 5 and a part
// of the sixth; Sorted is empty.
void fill(HWND dlg) {
    addItems(GetDlgItem(dlg, IDC_LIST), 20);
    for (const char* s : {"", "two", "three", "four", "five", "six", "seven"})
        SendDlgItemMessage(dlg, IDC_LOOSE, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
}

// Runs the script against the Lists box. It replaces the caller's fill with the one above, so each
// script starts from the same entries, and the notes stay in the caller's box to be checked
// afterwards.
ScriptRun runScript(const std::string& script, Box& box) {
    std::vector<std::string> lines;
    std::istringstream in(script);
    // One element for each line of the script, which is what the line numbers in the error texts
    // are compared with.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ScriptRun result;
    headless::Runner runner(std::move(lines),
                            [&](const std::string& dump) { result.dumps.push_back(json::parse(dump)); });
    box.fill = fill;
    setBoxForWinMain("Lists", &box);
    platform::Program program{boxWinMain, &listBoxFixtures(), "/tests/LISTS.EXE"};
    // Capturing starts before the run and ends after finish, so a message from either ends up in
    // err.
    testing::internal::CaptureStderr();
    result.status = platform::run(runner, program, {640, 480});
    // finish is asked only after a run that returned 0, so the status of a failed run is kept.
    if (result.status == 0) result.status = runner.finish();
    result.err = testing::internal::GetCapturedStderr();
    setBoxForWinMain(nullptr, nullptr);
    return result;
}

// Looks in the first window of the dump alone, and gives a null value when no control there has
// the id.
json controlOf(const json& dump, int id) {
    for (const json& c : dump["windows"][0]["controls"])
        if (c["id"] == id) return c;
    return json();
}

std::vector<std::string> numbered(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("Item " + std::to_string(i));
    return out;
}

// The three lists cover a full, a partly scrollable and an empty one, and the Exit button shows
// that the list fields are left out for other controls. An entry that is an empty string must
// still appear in items.
TEST(RunnerLists, TheDumpGivesEntriesSelectionAndTopForListBoxesOnly) {
    Box box;
    ScriptRun run = runScript("dump\n", box);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 1u);
    json list = controlOf(run.dumps[0], IDC_LIST), loose = controlOf(run.dumps[0], IDC_LOOSE);
    json sorted = controlOf(run.dumps[0], IDC_SORTED), exit = controlOf(run.dumps[0], IDOK);
    EXPECT_EQ(list["class"], "LISTBOX");
    EXPECT_EQ(list["items"], json(numbered(20)));
    EXPECT_EQ(list["selected"], -1);
    EXPECT_EQ(list["top"], 0);
    EXPECT_EQ(loose["items"], json({"", "two", "three", "four", "five", "six", "seven"}));
    EXPECT_EQ(sorted["items"], json::array());
    EXPECT_EQ(sorted["selected"], -1);
    // A control that was not found would be null, and contains is false on null, so without this
    // check the three below would pass for a missing button.
    ASSERT_TRUE(exit.is_object());
    EXPECT_FALSE(exit.contains("items"));
    EXPECT_FALSE(exit.contains("selected"));
    EXPECT_FALSE(exit.contains("top"));
}

struct ClickCase {
    const char* what;
    const char* script;  // a dump follows it
    int id;
    int selected, top;
    std::vector<std::pair<int, int>> notes;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.what; }

class RunnerClicks : public ::testing::TestWithParam<ClickCase> {};

// Entry numbers in a click count from the first one shown, while the dump gives the index in the
// whole list, so the two differ once the list has scrolled.
TEST_P(RunnerClicks, PressTheEntryCountedFromTheTop) {
    const ClickCase& c = GetParam();
    Box box;
    // The leading newline ends the script's last line, so the added dump is a command of its own.
    // It is the last dump, which is why the state is read from back().
    ScriptRun run = runScript(std::string(c.script) + "\ndump\n", box);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(run.dumps.empty());
    json list = controlOf(run.dumps.back(), c.id);
    EXPECT_EQ(list["selected"], c.selected);
    EXPECT_EQ(list["top"], c.top);
    EXPECT_EQ(box.notes, c.notes);
}

constexpr std::pair<int, int> changed{IDC_LIST, LBN_SELCHANGE};

// In CountedFromTheTopIndex the first click gives the list the focus and selects 0, End selects 19
// and moves the top to 13, and entry 1 from there is 14, which makes three changes. Entry 5 of
// Loose shows only in part, and selecting it moves the top to 1, so that the five whole rows hold
// 1 to 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerClicks,
    ::testing::Values(
        ClickCase{"AnEntry", "click #101 2", IDC_LIST, 2, 0, {changed}},
        ClickCase{"TheLastWholeEntry", "click #101 6", IDC_LIST, 6, 0, {changed}},
        ClickCase{"CountedFromTheTopIndex",
                  "click #101 0\nkey End\nclick #101 1",
                  IDC_LIST,
                  14,
                  13,
                  {changed, changed, changed}},
        ClickCase{"ADoubleClick", "dblclick #101 4", IDC_LIST, 4, 0, {changed, {IDC_LIST, LBN_DBLCLK}}},
        ClickCase{"TheEmptyFirstEntry", "click #103 0", IDC_LOOSE, 0, 0, {{IDC_LOOSE, LBN_SELCHANGE}}},
        ClickCase{"APartlyShownEntryScrollsIntoView", "click #103 5", IDC_LOOSE, 5, 1, {{IDC_LOOSE, LBN_SELCHANGE}}}),
    [](const ::testing::TestParamInfo<ClickCase>& testInfo) { return std::string(testInfo.param.what); });

// Each script must stop with status 2 and one exact message, before the list has heard a click.
TEST(RunnerLists, EntriesThatCannotBeClickedStopTheScript) {
    struct Case {
        const char* script;
        const char* reason;
    };
    // The refused numbers are the first ones not shown: List shows 0 to 6, Loose 0 to 5 with the
    // last in part, and Sorted has no entries. Numbers that are negative or not digits get a
    // message of their own. The second script fails on its second line, after a dump that worked.
    const Case cases[] = {
        {"click Exit 0\n", "line 1: control Exit is not a list box\n"},
        {"dump\ndblclick #1 0\n", "line 2: control #1 is not a list box\n"},
        {"click #101 7\n", "line 1: no visible entry 7 in list box #101\n"},
        {"click #103 6\n", "line 1: no visible entry 6 in list box #103\n"},
        {"click #102 0\n", "line 1: no visible entry 0 in list box #102\n"},
        {"click #101 -1\n", "line 1: bad entry number -1\n"},
        {"click #101 two\n", "line 1: bad entry number two\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A new box for each script, so the check for empty notes sees this script alone.
        Box box;
        ScriptRun run = runScript(c.script, box);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.reason);
        EXPECT_TRUE(box.notes.empty());
    }
}

}  // namespace
