// BorRadio: automatic radio buttons, exclusive within their group, checked by
// the mouse, Space, the arrows and mnemonics; Tab visits each button that
// has a tab stop; BM_SETCHECK sets one button alone.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/bwcc/bwcc_box.h"
#include "tests/bwcc/bwcc_ids.h"

using namespace btest;
using ptest::Held;
using ptest::Lines;
using ptest::ScriptedHost;

namespace {

using Ids = std::set<int>;

// The line expected for a notification, with the control's id both as the command and as the
// sender: for IDC_RMS it is "box WM_COMMAND 202 from 202".
std::string command(int id) { return "box WM_COMMAND " + std::to_string(id) + " from " + std::to_string(id); }

// ---- The mouse -------------------------------------------------------------

struct ClickCase {
    const char* what;
    std::vector<int> clicks;  // radio buttons clicked, one per step
    // What is checked in the whole box, not just the clicked group. Pk and RMS form one group, mW,
    // W and kW the other, and the box opens with Pk and W checked.
    Ids checked;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.what; }

class RadioClicks : public ::testing::TestWithParam<ClickCase> {};

// Each click is an action of its own and one more action looks at the result. In BackAndForth, RMS
// then Pk returns the first group to Pk, kW then mW moves the second to mW, and the focus ends on
// mW, the last button clicked.
TEST_P(RadioClicks, CheckTheButtonAloneInItsGroupAndNotifyTheParent) {
    const ClickCase& c = GetParam();
    std::vector<Action> actions;
    // The id is captured by value because the loop variable is gone by the time the action runs.
    for (int id : c.clicks) actions.push_back([id](ScriptedHost& h, HWND dlg) { h.click(rectOf(dlg, id)); });
    actions.push_back([&c](ScriptedHost&, HWND dlg) {
        EXPECT_EQ(checkedRadios(dlg), c.checked);
        // A case needs at least one click, since back() has no meaning on an empty list.
        EXPECT_EQ(ptest::focusedId(), c.clicks.back());
    });
    // One notification is expected per click, in click order, including a click on a button that
    // is already checked.
    Lines expected;
    for (int id : c.clicks) expected.push_back(command(id));
    EXPECT_EQ(runBox("RadioBox", actions).commands, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, RadioClicks,
    ::testing::Values(ClickCase{"AnUncheckedButton", {IDC_RMS}, {IDC_RMS, IDC_W}},
                      ClickCase{"TheCheckedButtonStaysCheckedAndStillNotifies", {IDC_PK}, {IDC_PK, IDC_W}},
                      ClickCase{"TheLastOfItsGroup", {IDC_KW}, {IDC_PK, IDC_KW}},
                      ClickCase{"OneInEachGroup", {IDC_RMS, IDC_MW}, {IDC_RMS, IDC_MW}},
                      ClickCase{"BackAndForth", {IDC_RMS, IDC_PK, IDC_KW, IDC_MW}, {IDC_PK, IDC_MW}}),
    ptest::ByWhat());

// The button's own handling of the mouse, by messages: it shows pressed while
// the button is down over it, and checks only when released over it.
struct Mouse {
    UINT message;
    // Chooses between two fixed client positions, (10, 5) over the button and (200, 5) beyond its
    // right end.
    bool inside;
    bool pressedAfter;
};

struct PressCase {
    const char* what;
    std::vector<Mouse> moves;
    // Whether RMS ends up checked. The same flag decides whether a notification is expected, so a
    // case cannot ask for one without the other.
    bool checks;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.what; }

class RadioPress : public ::testing::TestWithParam<PressCase> {};

// The messages are sent one after another inside a single action, so the state can be read between
// them. For ReleasedOutside the pushed bit reads true, false, false: the move outside lets the
// button out, and the release there neither checks nor notifies.
TEST_P(RadioPress, ShowsPressedAndChecksOnlyOnARelease) {
    const PressCase& c = GetParam();
    Lines commands = runBox("RadioBox", {[&c](ScriptedHost&, HWND dlg) {
                                HWND radio = GetDlgItem(dlg, IDC_RMS);
                                for (size_t i = 0; i < c.moves.size(); ++i) {
                                    const Mouse& m = c.moves[i];
                                    LPARAM at = m.inside ? MAKELPARAM(10, 5) : MAKELPARAM(200, 5);
                                    // The key flags of a mouse message describe the state after
                                    // it, so a release no longer carries MK_LBUTTON, while a press
                                    // or a drag does.
                                    SendMessage(radio, m.message, m.message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
                                    // The mask matters because BM_GETSTATE also reports the check,
                                    // which is set after a successful release and must not count
                                    // as pressed.
                                    bool pressed = (SendMessage(radio, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
                                    EXPECT_EQ(pressed, m.pressedAfter) << "after move " << i;
                                }
                                EXPECT_EQ(SendMessage(radio, BM_GETCHECK, 0, 0) != 0, c.checks);
                                // Pk is checked when the box opens, so it keeps its check exactly
                                // when RMS fails to take it. This catches a button that checks
                                // itself without clearing its neighbour.
                                EXPECT_EQ(SendDlgItemMessage(dlg, IDC_PK, BM_GETCHECK, 0, 0) != 0, !c.checks);
                            }})
                         .commands;
    Lines expected;
    if (c.checks) expected.push_back(command(IDC_RMS));
    EXPECT_EQ(commands, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Mouse, RadioPress,
    ::testing::Values(PressCase{"DownAndUpInside", {{WM_LBUTTONDOWN, true, true}, {WM_LBUTTONUP, true, false}}, true},
                      PressCase{
                          "ReleasedOutside",
                          {{WM_LBUTTONDOWN, true, true}, {WM_MOUSEMOVE, false, false}, {WM_LBUTTONUP, false, false}},
                          false},
                      PressCase{"BackInsideBeforeTheRelease",
                                {{WM_LBUTTONDOWN, true, true},
                                 {WM_MOUSEMOVE, false, false},
                                 {WM_MOUSEMOVE, true, true},
                                 {WM_LBUTTONUP, true, false}},
                                true},
                      PressCase{"AReleaseWithoutAPress", {{WM_LBUTTONUP, true, false}}, false}),
    ptest::ByWhat());

// ---- The keyboard ----------------------------------------------------------

struct Press {
    // A virtual key code. For letters that is the capital itself, which is why the mnemonic cases
    // can write 'R' or 'U'.
    int key;
    Held held;
    int focus;    // where the focus is afterwards
    Ids checked;  // and what is checked
};

struct KeyCase {
    const char* what;
    int startFocus;
    std::vector<Press> presses;
    std::vector<int> commands;  // the ids that notified, in order
    bool clearW;                // the unit group starts with nothing checked
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

class RadioKeys : public ::testing::TestWithParam<KeyCase> {};

// One action both judges the previous key and sends the next, so n keys take n + 1 of these
// actions after the one that prepares the box. With two keys, round 0 sends the first, round 1
// checks it and sends the second, and round 2 only checks.
TEST_P(RadioKeys, MoveTheFocusAndTheCheck) {
    const KeyCase& c = GetParam();
    std::vector<Action> actions;
    actions.push_back([&c](ScriptedHost& h, HWND dlg) {
        // Unchecking by message does not notify, so the expected commands stay those of the keys
        // alone. Only Pk is left checked afterwards.
        if (c.clearW) SendDlgItemMessage(dlg, IDC_W, BM_SETCHECK, 0, 0);
        // Setting the focus directly leaves the checks alone: the Space case starts on kW with W
        // still checked, and it is the key that moves the check to kW.
        SetFocus(GetDlgItem(dlg, c.startFocus));
        h.settle();
    });
    // The bound includes the size itself, for the extra round that looks at the result of the last
    // key. The index is captured by value, since each action outlives its round of the loop.
    for (size_t i = 0; i <= c.presses.size(); ++i)
        actions.push_back([&c, i](ScriptedHost& h, HWND dlg) {
            if (i > 0) {
                const Press& p = c.presses[i - 1];
                EXPECT_EQ(ptest::focusedId(), p.focus) << "focus after key " << i;
                EXPECT_EQ(checkedRadios(dlg), p.checked) << "checked after key " << i;
            }
            if (i < c.presses.size()) h.key(c.presses[i].key, c.presses[i].held);
        });
    // The comparison is exact, so a key that moves only the focus, such as Tab, must add no line,
    // and an arrow must add exactly one.
    Lines expected;
    for (int id : c.commands) expected.push_back(command(id));
    EXPECT_EQ(runBox("RadioBox", actions).commands, expected);
}

// The first flag is Shift, which turns Tab backwards, and the third is Alt, which makes a letter a
// mnemonic. The presses below set no other flag.
const Held none{};
const Held shift{true, false, false};
const Held alt{false, false, true};

// Each row gives the state after its key, built on the rows before it. In the second group, Down
// from W goes to kW, Down again wraps to mW, and Up wraps back to kW, with Pk checked throughout.
// In the last case Alt+U and Alt+V only move the focus to the button already checked, W and then
// RMS, so Alt+R is the one key that notifies.
INSTANTIATE_TEST_SUITE_P(
    Keys, RadioKeys,
    ::testing::Values(
        // The labels and shades in the group are passed over.
        KeyCase{"ArrowsMoveAndCheckWithinTheGroupAndWrap",
                IDC_PK,
                {{VK_DOWN, none, IDC_RMS, {IDC_RMS, IDC_W}},
                 {VK_DOWN, none, IDC_PK, {IDC_PK, IDC_W}},
                 {VK_UP, none, IDC_RMS, {IDC_RMS, IDC_W}},
                 {VK_RIGHT, none, IDC_PK, {IDC_PK, IDC_W}},
                 {VK_LEFT, none, IDC_RMS, {IDC_RMS, IDC_W}}},
                {IDC_RMS, IDC_PK, IDC_RMS, IDC_PK, IDC_RMS},
                false},
        KeyCase{"ArrowsInTheSecondGroupLeaveTheFirstAlone",
                IDC_W,
                {{VK_DOWN, none, IDC_KW, {IDC_PK, IDC_KW}},
                 {VK_DOWN, none, IDC_MW, {IDC_PK, IDC_MW}},
                 {VK_UP, none, IDC_KW, {IDC_PK, IDC_KW}}},
                {IDC_KW, IDC_MW, IDC_KW},
                false},
        KeyCase{"SpaceChecksTheFocusedButton", IDC_KW, {{VK_SPACE, none, IDC_KW, {IDC_PK, IDC_KW}}}, {IDC_KW}, false},
        // Every button carries a tab stop, so Tab visits each in template
        // order, passing over the labels and shades, and checks nothing.
        KeyCase{"TabVisitsEveryButtonInTemplateOrder",
                IDCANCEL,
                {{VK_TAB, none, IDC_CALC, {IDC_PK, IDC_W}},
                 {VK_TAB, none, IDC_PK, {IDC_PK, IDC_W}},
                 {VK_TAB, none, IDC_RMS, {IDC_PK, IDC_W}},
                 {VK_TAB, none, IDC_MW, {IDC_PK, IDC_W}},
                 {VK_TAB, none, IDC_W, {IDC_PK, IDC_W}},
                 {VK_TAB, none, IDC_KW, {IDC_PK, IDC_W}},
                 {VK_TAB, none, IDCANCEL, {IDC_PK, IDC_W}},
                 {VK_TAB, shift, IDC_KW, {IDC_PK, IDC_W}},
                 {VK_TAB, shift, IDC_W, {IDC_PK, IDC_W}},
                 {VK_TAB, shift, IDC_MW, {IDC_PK, IDC_W}},
                 {VK_TAB, shift, IDC_RMS, {IDC_PK, IDC_W}}},
                {},
                false},
        KeyCase{"TabLeavesTheCheckWhereTheArrowPutIt",
                IDC_PK,
                {{VK_DOWN, none, IDC_RMS, {IDC_RMS, IDC_W}},
                 {VK_TAB, none, IDC_MW, {IDC_RMS, IDC_W}},
                 {VK_TAB, shift, IDC_RMS, {IDC_RMS, IDC_W}},
                 {VK_TAB, shift, IDC_PK, {IDC_RMS, IDC_W}}},
                {IDC_RMS},
                false},
        KeyCase{"TabIntoAGroupWithNothingCheckedChecksNothing",
                IDC_RMS,
                {{VK_TAB, none, IDC_MW, {IDC_PK}}, {VK_TAB, none, IDC_W, {IDC_PK}}},
                {},
                true},
        KeyCase{"AMnemonicOfAButtonChecksIt", IDCANCEL, {{'R', alt, IDC_RMS, {IDC_RMS, IDC_W}}}, {IDC_RMS}, false},
        KeyCase{"ALabelsMnemonicEntersTheGroupAtItsCheckedButton",
                IDCANCEL,
                {{'U', alt, IDC_W, {IDC_PK, IDC_W}},
                 {'R', alt, IDC_RMS, {IDC_RMS, IDC_W}},
                 {'V', alt, IDC_RMS, {IDC_RMS, IDC_W}}},
                {IDC_RMS},
                false}),
    ptest::ByWhat());

// ---- Messages --------------------------------------------------------------

// The pixels of a control's rectangle, as last presented.
std::vector<gdi::Pixel> picture(const ScriptedHost& h, const geom::Rect& r) {
    std::vector<gdi::Pixel> p;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) p.push_back(h.pixel(x, y));
    return p;
}

// The picture is taken before the check, with it, and after it is cleared again. The last must
// equal the first, so clearing has to remove every pixel that checking drew.
TEST(RadioMessages, SetCheckSetsOneButtonAloneAndRepaintsIt) {
    std::vector<gdi::Pixel> unchecked, checked;
    Lines commands =
        runBox("RadioBox", {[&](ScriptedHost& h, HWND dlg) {
                                unchecked = picture(h, rectOf(dlg, IDC_RMS));
                                EXPECT_EQ(SendDlgItemMessage(dlg, IDC_RMS, BM_GETCHECK, 0, 0), 0);
                                SendDlgItemMessage(dlg, IDC_RMS, BM_SETCHECK, 1, 0);
                                EXPECT_EQ(SendDlgItemMessage(dlg, IDC_RMS, BM_GETCHECK, 0, 0), 1);
                                // No group effect: Pk stays checked too.
                                EXPECT_EQ(checkedRadios(dlg), (Ids{IDC_PK, IDC_RMS, IDC_W}));
                                // The new check is already in BM_GETCHECK, but the next action
                                // compares pixels, so the repaint must be finished first.
                                h.settle();
                            },
                            [&](ScriptedHost& h, HWND dlg) {
                                checked = picture(h, rectOf(dlg, IDC_RMS));
                                EXPECT_NE(checked, unchecked);
                                SendDlgItemMessage(dlg, IDC_RMS, BM_SETCHECK, 0, 0);
                                // Clearing RMS does not hand its check to another button. Pk is
                                // still here because setting RMS did not clear it.
                                EXPECT_EQ(checkedRadios(dlg), (Ids{IDC_PK, IDC_W}));
                                h.settle();
                            },
                            [&](ScriptedHost& h, HWND dlg) { EXPECT_EQ(picture(h, rectOf(dlg, IDC_RMS)), unchecked); }})
            .commands;
    // BM_SETCHECK is the program's own doing and does not notify the parent, in either direction.
    EXPECT_TRUE(commands.empty());
}

// The single empty action is enough: the requests come from the painting done as the box opens.
TEST(RadioMessages, RadioButtonsAndLabelsAskForTheStaticColours) {
    Lines colours = runBox("RadioBox", {[](ScriptedHost&, HWND) {}}).colours;
    // A set, because a control may ask again on each repaint and the number of requests does not
    // matter. Every request from these ids is kept whatever its kind, so one made with a kind
    // other than 6 would spoil the comparison. The leading space in the suffix keeps an id from
    // matching the tail of a longer number.
    std::set<std::string> fromOurs;
    for (const std::string& line : colours)
        for (int id : {IDC_PK, IDC_RMS, IDC_MW, IDC_W, IDC_KW, IDC_TYPE_LABEL, IDC_UNIT_LABEL})
            if (line.ends_with(" from " + std::to_string(id))) fromOurs.insert(line);
    std::set<std::string> expected;
    for (int id : {IDC_PK, IDC_RMS, IDC_MW, IDC_W, IDC_KW, IDC_TYPE_LABEL, IDC_UNIT_LABEL})
        expected.insert("box WM_CTLCOLOR 6 from " + std::to_string(id));
    EXPECT_EQ(fromOurs, expected);
}

// The dialog brush stays grey while the brush for statics is yellow, so a button that painted
// itself with the dialog's colour would show up in its right-hand column.
TEST(RadioMessages, TheAnsweredBrushAndTextColourPaintTheButton) {
    constexpr COLORREF yellow = RGB(255, 255, 0), red = RGB(255, 0, 0);
    runBox("RadioBox", {[&](ScriptedHost& h, HWND dlg) {
               geom::Rect r = rectOf(dlg, IDC_RMS);
               // Counts exact matches with the answered red. The limit of ten asks for real text
               // rather than a few stray pixels, without tying the test to the shapes of the
               // letters.
               int inked = 0;
               for (int y = r.top; y < r.bottom; ++y) {
                   // The text is short: the right end of the button is its background.
                   EXPECT_EQ(h.pixel(r.right - 1, y), pixelOf(yellow)) << "row " << y - r.top;
                   for (int x = r.left; x < r.right; ++x) inked += h.pixel(x, y) == pixelOf(red);
               }
               EXPECT_GT(inked, 10) << "the text is drawn in the answered colour";
           }},
           Colours{RGB(192, 192, 192), yellow, red});
}

}  // namespace
