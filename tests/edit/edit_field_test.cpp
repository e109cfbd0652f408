// Edit fields in a box: typing and reading the text back, the selection
// messages, the limits of length and width, the editing keys, the
// clipboard, the notifications and the keys the dialog manager keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/edit/edit_box.h"
#include "tests/edit/edit_ids.h"

using namespace etest;

namespace {

// Builds the exact log line for a field's notification: the name runBox gives its procedure, the
// id as command and again as sender, then the code. Tests compare whole lines, so a change in the
// log's wording must be followed here.
std::string note(int id, int code) {
    return "box WM_COMMAND " + std::to_string(id) + " from " + std::to_string(id) + " code " + std::to_string(code);
}

TEST(EditText, TypedTextReadsBackWithinTheBuffersLimit) {
    std::string text, inspected;
    int length = -1, copied = -1, none = -1, exact = -1;
    // The x fill shows that the terminator is really written. Three bytes hold "12" and the null,
    // so 2 is returned; one byte holds only the null, so 0; five bytes hold all of "12.5" and the
    // null, so 4.
    char small[3] = {'x', 'x', 'x'}, one[1] = {'x'}, fits[5] = {};
    runBox("Fields", {[](ScriptedHost& h, HWND) { h.type("12.5"); },
                      [&](ScriptedHost&, HWND dlg) {
                          text = textOf(dlg, IDC_NARROW);
                          length = GetWindowTextLength(GetDlgItem(dlg, IDC_NARROW));
                          copied = GetDlgItemText(dlg, IDC_NARROW, small, sizeof small);
                          none = int(SendDlgItemMessage(dlg, IDC_NARROW, WM_GETTEXT, 1, LPARAM(one)));
                          exact = int(SendDlgItemMessage(dlg, IDC_NARROW, WM_GETTEXT, 5, LPARAM(fits)));
                          inspected = ptest::controlOf(dlg, IDC_NARROW)->text;
                      }});
    EXPECT_EQ(text, "12.5");
    EXPECT_EQ(length, 4);
    EXPECT_EQ(copied, 2);
    EXPECT_STREQ(small, "12");
    EXPECT_EQ(none, 0);
    EXPECT_EQ(one[0], '\0');
    EXPECT_EQ(exact, 4);
    EXPECT_STREQ(fits, "12.5");
    EXPECT_EQ(inspected, "12.5");
}

// Setting the text leaves the caret at 0 with nothing selected. Tab then reaches the wide field
// and selects its 8 characters, so typing "new" replaces them instead of going in before them. The
// effect of a key is read in the next action, at a later idle point.
TEST(EditText, SetTextReplacesAllAndTabbingInSelectsAllForTheNextTyping) {
    DWORD afterSet = 0, afterTab = 0;
    std::string typed;
    runBox("Fields", {[&](ScriptedHost& h, HWND dlg) {
                          SetDlgItemText(dlg, IDC_WIDE, "old text");
                          afterSet = selectionOf(dlg, IDC_WIDE);
                          h.key(VK_TAB);
                      },
                      [&](ScriptedHost& h, HWND dlg) {
                          afterTab = selectionOf(dlg, IDC_WIDE);
                          h.type("new");
                      },
                      [&](ScriptedHost&, HWND dlg) { typed = textOf(dlg, IDC_WIDE); }});
    EXPECT_EQ(afterSet, DWORD(MAKELONG(0, 0)));
    EXPECT_EQ(afterTab, DWORD(MAKELONG(0, 8)));
    EXPECT_EQ(typed, "new");
}

struct SelectionCase {
    const char* what;
    WORD start, end;          // EM_SETSEL's positions
    WORD selStart, selEnd;    // what EM_GETSEL gives then
    const char* replacement;  // EM_REPLACESEL's text
    const char* after;        // the field's text then
    WORD caret;               // where the selection has shrunk to
};

// GoogleTest finds this by the parameter's type, so a failure prints the case's name instead of
// its bytes. It has to stay in the namespace of that type.
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.what; }

class Selection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(Selection, SetSelThenReplaceSel) {
    const SelectionCase& c = GetParam();
    DWORD selected = 0, afterReplace = 0;
    std::string text;
    // The messages are sent, not queued, so the whole sequence can run and be read back within one
    // action.
    runBox("Fields", {[&](ScriptedHost&, HWND dlg) {
               SetDlgItemText(dlg, IDC_WIDE, "abcdef");
               SendDlgItemMessage(dlg, IDC_WIDE, EM_SETSEL, 0, MAKELPARAM(c.start, c.end));
               selected = selectionOf(dlg, IDC_WIDE);
               SendDlgItemMessage(dlg, IDC_WIDE, EM_REPLACESEL, 0, LPARAM(c.replacement));
               afterReplace = selectionOf(dlg, IDC_WIDE);
               text = textOf(dlg, IDC_WIDE);
           }});
    EXPECT_EQ(selected, DWORD(MAKELONG(c.selStart, c.selEnd)));
    EXPECT_EQ(text, c.after);
    EXPECT_EQ(afterReplace, DWORD(MAKELONG(c.caret, c.caret)));
}

// A position past the text counts as its end: 9 and 20 both become 6, and "!" is appended with the
// caret at 7. Reversed positions are put in order: 4 and 1 select 1 to 4, "bcd" gives way to "-",
// and the caret lands at 1 + 1 = 2. With 3 and 3 nothing is removed, so "123" goes in at 3 and the
// caret ends at 6.
INSTANTIATE_TEST_SUITE_P(Positions, Selection,
                         ::testing::Values(SelectionCase{"AllTo0xFFFF", 0, 0xFFFF, 0, 6, "50.0", "50.0", 4},
                                           SelectionCase{"AllToMinusOne", 0, WORD(-1), 0, 6, "x", "x", 1},
                                           SelectionCase{"FromTheMiddleToTheEnd", 2, 0xFFFF, 2, 6, "", "ab", 2},
                                           SelectionCase{"StartAfterEndIsSwapped", 4, 1, 1, 4, "-", "a-ef", 2},
                                           SelectionCase{"EmptyInsertsAtThePoint", 3, 3, 3, 3, "123", "abc123def", 6},
                                           SelectionCase{"PastTheEndIsTheEnd", 9, 20, 6, 6, "!", "abcdef!", 7}),
                         ptest::ByWhat());

TEST(EditText, TheProgramsDefaultImpedanceGoesIntoItsField) {
    std::string text;
    runBox("Power", {[&](ScriptedHost&, HWND dlg) {
               // 65535 is the largest end position a word can carry, so the selection covers
               // whatever the field already holds and the replacement leaves only "50.0".
               SendDlgItemMessage(dlg, IDC_OHMS, EM_SETSEL, 0, MAKELPARAM(0, 65535));
               SendDlgItemMessage(dlg, IDC_OHMS, EM_REPLACESEL, 0, LPARAM("50.0"));
               text = textOf(dlg, IDC_OHMS);
           }});
    EXPECT_EQ(text, "50.0");
}

// ---- Length and width ------------------------------------------------------

// The narrow field is 58 pixels inside its border: 56 for text, seven
// 8-pixel digits of the System font, or six and two 4-pixel points. The
// program's voltage field (MS Sans Serif, 23 dialog units: 35 pixels) has
// 31 for text, five of its 6-pixel digits.
struct FitCase {
    const char* what;
    const char* templateName;
    int id;
    Action act;
    std::string text;
    int beeps;
    int maxTextNotes;  // EN_MAXTEXT
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.what; }

class Fitting : public ::testing::TestWithParam<FitCase> {};

// Beeps and EN_MAXTEXT notes are counted separately because they differ by route: each refused key
// gives one of both, a cut paste gives one of both for the whole text, and a cut EM_REPLACESEL
// gives the note alone.
TEST_P(Fitting, StopsAtTheFieldsWidthOrLimit) {
    const FitCase& c = GetParam();
    std::string text;
    BoxRun run = runBox(c.templateName,
                        {[&](ScriptedHost& h, HWND dlg) {
                             SetFocus(GetDlgItem(dlg, c.id));
                             c.act(h, dlg);
                         },
                         [&](ScriptedHost&, HWND dlg) { text = textOf(dlg, c.id); }},
                        "1234567890");
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(run.beeps, c.beeps);
    EXPECT_EQ(std::count(run.commands.begin(), run.commands.end(), note(c.id, EN_MAXTEXT)), c.maxTextNotes);
}

// Of ten typed digits, seven fill the 56 pixels and the other three are each refused. In
// "123456.8.", six digits and a point take 52 pixels; the 8 would need 60 and is refused, but the
// last point makes exactly 56. The voltage field takes five digits at 30 of its 31 pixels and
// refuses the sixth, which would need 36.
INSTANTIATE_TEST_SUITE_P(
    Fields, Fitting,
    ::testing::Values(FitCase{"TypingStopsAtTheWidthWithABeepEach", "Fields", IDC_NARROW,
                              [](ScriptedHost& h, HWND) { h.type("1234567890"); }, "1234567", 3, 3},
                      FitCase{"ANarrowCharacterFitsWhereADigitDoesNot", "Fields", IDC_NARROW,
                              [](ScriptedHost& h, HWND) { h.type("123456.8."); }, "123456..", 1, 1},
                      FitCase{"AScrollingFieldTakesItAll", "Fields", IDC_WIDE,
                              [](ScriptedHost& h, HWND) { h.type("1234567890"); }, "1234567890", 0, 0},
                      FitCase{"PasteStopsAtTheWidthWithOneBeep", "Fields", IDC_NARROW,
                              [](ScriptedHost& h, HWND) {
                                  h.key('V', {false, true});
                              },
                              "1234567", 1, 1},
                      FitCase{"ReplaceSelStopsAtTheWidthWithoutABeep", "Fields", IDC_NARROW,
                              [](ScriptedHost&, HWND dlg) {
                                  // Fourteen digits are twice what fits. The text is cut as for a
                                  // paste, but without a beep.
                                  SendDlgItemMessage(dlg, IDC_NARROW, EM_REPLACESEL, 0, LPARAM("12345678901234"));
                              },
                              "1234567", 0, 1},
                      FitCase{"LimitTextStopsTyping", "Fields", IDC_WIDE,
                              [](ScriptedHost& h, HWND dlg) {
                                  // This field scrolls, so only the limit of 3 can stop the text;
                                  // the 4 and the 5 are refused one by one.
                                  SendDlgItemMessage(dlg, IDC_WIDE, EM_LIMITTEXT, 3, 0);
                                  h.type("12345");
                              },
                              "123", 2, 2},
                      FitCase{"LimitTextStopsAPaste", "Fields", IDC_WIDE,
                              [](ScriptedHost& h, HWND dlg) {
                                  SendDlgItemMessage(dlg, IDC_WIDE, EM_LIMITTEXT, 4, 0);
                                  h.key(VK_INSERT, {true, false});
                              },
                              "1234", 1, 1},
                      FitCase{"TheProgramsVoltageFieldTakesFiveDigits", "Power", IDC_VOLTS,
                              [](ScriptedHost& h, HWND) { h.type("123456"); }, "12345", 1, 1},
                      FitCase{"DeletingMakesRoomAgain", "Fields", IDC_NARROW,
                              [](ScriptedHost& h, HWND) {
                                  // The eighth digit is refused with the first beep, leaving
                                  // "1234567". Backspace, then Delete at the start, leave "23456"
                                  // at 40 pixels, so two nines fit in front and the third is
                                  // refused with the second beep.
                                  h.type("12345678");
                                  h.key(VK_BACK);
                                  h.key(VK_HOME);
                                  h.key(VK_DELETE);
                                  h.type("999");
                              },
                              "9923456", 2, 2}),
    ptest::ByWhat());

// ---- Editing keys ----------------------------------------------------------

struct Stroke {
    int vk;
    Held held;
};

struct KeyCase {
    const char* what;
    WORD start, end;  // the selection before the keys
    std::vector<Stroke> keys;
    std::string text;
    // The selection after the keys; equal values mean a bare caret.
    WORD selStart, selEnd;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

class EditingKeys : public ::testing::TestWithParam<KeyCase> {};

constexpr Held shift{true, false}, ctrl{false, true}, ctrlShift{true, true};

// The words field holds "one two  three": words at 0, 4 and 9.
TEST_P(EditingKeys, EditAndMoveInTheField) {
    const KeyCase& c = GetParam();
    std::string text;
    DWORD selection = 0;
    runBox("Fields", {[&](ScriptedHost& h, HWND dlg) {
                          // The selection is set before the first key, so each case starts from
                          // its own positions whatever the field selected on gaining the focus.
                          focusField(dlg, IDC_WORDS, c.start, c.end);
                          for (const Stroke& k : c.keys) h.key(k.vk, k.held);
                      },
                      [&](ScriptedHost&, HWND dlg) {
                          text = textOf(dlg, IDC_WORDS);
                          selection = selectionOf(dlg, IDC_WORDS);
                      }});
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(selection, DWORD(MAKELONG(c.selStart, c.selEnd)));
}

// A plain Left on the selection 0 to 4 steps from its moving end to 3 instead of jumping to its
// start; with Shift the anchor stays at 0 and only that end moves. Ctrl+Right goes from 0 to 4 to
// 9, over both spaces before "three". Ctrl+Left from 9 goes back to 4, where Backspace takes the
// space at 3 and joins the words.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditingKeys,
    ::testing::Values(
        KeyCase{"Backspace", 3, 3, {{VK_BACK, {}}}, "on two  three", 2, 2},
        KeyCase{"BackspaceTheSelection", 0, 4, {{VK_BACK, {}}}, "two  three", 0, 0},
        KeyCase{"Delete", 3, 3, {{VK_DELETE, {}}}, "onetwo  three", 3, 3},
        KeyCase{"ShiftEndThenDelete", 4, 4, {{VK_END, shift}, {VK_DELETE, {}}}, "one ", 4, 4},
        KeyCase{"HomeThenShiftRightTwice",
                5,
                5,
                {{VK_HOME, {}}, {VK_RIGHT, shift}, {VK_RIGHT, shift}},
                "one two  three",
                0,
                2},
        KeyCase{"LeftDropsTheSelection", 0, 4, {{VK_LEFT, {}}}, "one two  three", 3, 3},
        KeyCase{"ShiftLeftShrinksASelectionMadeRightwards", 0, 4, {{VK_LEFT, shift}}, "one two  three", 0, 3},
        KeyCase{
            "UpAndDownMoveLikeLeftAndRight", 2, 2, {{VK_UP, {}}, {VK_DOWN, {}}, {VK_DOWN, {}}}, "one two  three", 3, 3},
        KeyCase{"CtrlRightToTheNextWord", 0, 0, {{VK_RIGHT, ctrl}, {VK_RIGHT, ctrl}}, "one two  three", 9, 9},
        KeyCase{"CtrlShiftLeftSelectsTheWordBefore", 14, 14, {{VK_LEFT, ctrlShift}}, "one two  three", 9, 14},
        KeyCase{"CtrlLeftThenBackspace", 9, 9, {{VK_LEFT, ctrl}, {VK_BACK, {}}}, "onetwo  three", 3, 3}),
    ptest::ByWhat());

// ---- Clipboard -------------------------------------------------------------

struct ClipboardCase {
    const char* what;
    std::function<void(ScriptedHost&, HWND)> act;  // with "two" selected
    std::string text;
    std::string clipboard;
};

void PrintTo(const ClipboardCase& c, std::ostream* os) { *os << c.what; }

class Clipboard : public ::testing::TestWithParam<ClipboardCase> {};

// The clipboard starts with two lines. A paste into this field stops at the line break, so only
// "paste" replaces "two", yet the clipboard keeps both lines. Cutting leaves three spaces: the one
// before "two" and the two after it.
TEST_P(Clipboard, CutCopyPasteAndClearThroughTheHost) {
    const ClipboardCase& c = GetParam();
    std::string text;
    BoxRun run = runBox("Fields",
                        {[&](ScriptedHost& h, HWND dlg) {
                             focusField(dlg, IDC_WORDS, 4, 7);
                             c.act(h, dlg);
                         },
                         [&](ScriptedHost&, HWND dlg) { text = textOf(dlg, IDC_WORDS); }},
                        "paste\r\nsecond line");
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(run.clipboard, c.clipboard);
    EXPECT_EQ(run.beeps, 0);
}

// Captures by value because the returned action outlives this call: the test case stores it and
// runs it later.
auto keyed(int vk, Held held) {
    return [vk, held](ScriptedHost& h, HWND) { h.key(vk, held); };
}
auto sent(UINT message) {
    return [message](ScriptedHost&, HWND dlg) { SendDlgItemMessage(dlg, IDC_WORDS, message, 0, 0); };
}

// The same text the test puts on the clipboard at the start; the two must stay equal. A case that
// expects it shows that the clipboard was left unchanged.
const std::string original = "paste\r\nsecond line";

INSTANTIATE_TEST_SUITE_P(
    Clipboard, Clipboard,
    ::testing::Values(ClipboardCase{"CtrlC", keyed('C', ctrl), "one two  three", "two"},
                      ClipboardCase{"CtrlInsert", keyed(VK_INSERT, ctrl), "one two  three", "two"},
                      ClipboardCase{"CtrlX", keyed('X', ctrl), "one   three", "two"},
                      ClipboardCase{"ShiftDelete", keyed(VK_DELETE, shift), "one   three", "two"},
                      ClipboardCase{"CtrlVTakesTheFirstLine", keyed('V', ctrl), "one paste  three", original},
                      ClipboardCase{"ShiftInsert", keyed(VK_INSERT, shift), "one paste  three", original},
                      ClipboardCase{"WmCut", sent(WM_CUT), "one   three", "two"},
                      ClipboardCase{"WmCopy", sent(WM_COPY), "one two  three", "two"},
                      ClipboardCase{"WmPaste", sent(WM_PASTE), "one paste  three", original},
                      ClipboardCase{"WmClearLeavesTheClipboard", sent(WM_CLEAR), "one   three", original},
                      ClipboardCase{"CopyWithNothingSelectedLeavesTheClipboard",
                                    [](ScriptedHost& h, HWND dlg) {
                                        // Drops the selection of "two" first; Ctrl+C must then
                                        // keep the old clipboard text, not replace it with an
                                        // empty one.
                                        SendDlgItemMessage(dlg, IDC_WORDS, EM_SETSEL, 0, MAKELPARAM(2, 2));
                                        h.key('C', ctrl);
                                    },
                                    "one two  three", original}),
    ptest::ByWhat());

// ---- Notifications and the dialog manager's keys ---------------------------

TEST(EditNotifications, FocusAndEveryChangeAreToldToTheBox) {
    // No action sets the focus: the first expected line comes from the narrow field having it when
    // the box opens. Each real change gives EN_UPDATE and then EN_CHANGE, so typing "a" and
    // deleting it make two pairs. The list is compared whole, so an extra or missing notification
    // fails too.
    BoxRun run = runBox("Fields", {[](ScriptedHost& h, HWND) {
                            h.type("a");
                            h.key(VK_LEFT);
                            h.key(VK_BACK);
                            h.key(VK_DELETE);
                            // Tab only moves the focus; the narrow field's EN_KILLFOCUS comes
                            // before the wide field's EN_SETFOCUS.
                            h.key(VK_TAB);
                        }});
    // Moving the caret and deleting at the start change nothing; the
    // Delete takes the "a" out.
    EXPECT_EQ(run.commands,
              (ptest::Lines{note(IDC_NARROW, EN_SETFOCUS), note(IDC_NARROW, EN_UPDATE), note(IDC_NARROW, EN_CHANGE),
                            note(IDC_NARROW, EN_UPDATE), note(IDC_NARROW, EN_CHANGE), note(IDC_NARROW, EN_KILLFOCUS),
                            note(IDC_WIDE, EN_SETFOCUS)}));
}

// Escape has no step of its own here: runBox presses it at the end, with the wide field focused,
// and checks that the box ended with IDCANCEL.
TEST(EditDialogKeys, EnterTabAndEscapeAreTheBoxsNotTheFields) {
    std::string text;
    int focusAfterTab = 0;
    BoxRun run = runBox("Fields", {[](ScriptedHost& h, HWND) {
                                       h.type("5");
                                       // Enter reaches the box as command 1, IDOK. The procedure
                                       // in runBox ends the box only on IDCANCEL, so the later
                                       // actions still run.
                                       h.key(VK_RETURN);
                                   },
                                   [&](ScriptedHost& h, HWND dlg) {
                                       text = textOf(dlg, IDC_NARROW);
                                       h.key(VK_TAB);
                                   },
                                   [&](ScriptedHost&, HWND) { focusAfterTab = ptest::focusedId(); }});
    EXPECT_EQ(text, "5");
    EXPECT_EQ(focusAfterTab, IDC_WIDE);
    // Unlike a line from note, this one has no code at its end, so a field's notification cannot
    // match it.
    EXPECT_EQ(std::count(run.commands.begin(), run.commands.end(), "box WM_COMMAND 1 from 1"), 1);
    EXPECT_EQ(run.beeps, 0);
}

}  // namespace
