// The edit field's text model on its own: typing and pasting into the
// selection, the limits of length and width, deleting, caret moves by
// character and word, and word selection.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/user/controls/edit_text.h"
#include "tests/platform/test_program.h"

using user::EditText;
using Move = EditText::Move;

namespace {

// A field five characters wide in a font whose characters are all 10 pixels.
bool fiveWide(std::string_view text) { return text.size() * 10 <= 50; }

// The anchor is the end of the selection that stays put and the caret the end that moves, so an
// anchor above the caret means a selection made leftwards, and equal values mean nothing is
// selected. Comparing whole states therefore checks the direction of a selection as well as its
// extent.
struct State {
    std::string text;
    size_t anchor, caret;
    bool operator==(const State&) const = default;
};

void PrintTo(const State& s, std::ostream* os) { *os << '"' << s.text << "\" " << s.anchor << ".." << s.caret; }

// A row is filled in by position, so one that sets narrow must also give limit, as 0, while rows
// that need neither leave both off.
struct ModelCase {
    const char* what;
    State before;
    // False does not mean that nothing changed: a paste cut short by the width or the limit
    // answers false and still leaves the part that fitted.
    std::function<bool(EditText&)> action;  // its result: whether it did all it was asked
    bool result;
    State after;
    size_t limit = 0;     // 0: the default
    bool narrow = false;  // five characters wide
};

void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.what; }

class Model : public ::testing::TestWithParam<ModelCase> {};

// Each row runs on a fresh model, so no row depends on another.
TEST_P(Model, ChangesTextAndSelectionAsAnEditFieldDoes) {
    const ModelCase& c = GetParam();
    EditText m;
    m.setLimit(c.limit);
    if (c.narrow) m.setFits(fiveWide);
    m.setText(c.before.text);
    // The selection must come after the text, because setting the text puts the caret back at 0
    // with nothing selected.
    m.select(c.before.anchor, c.before.caret);
    // The action runs here, before the state is read below. A wrong result does not end the test,
    // so a failing row reports the state too.
    EXPECT_EQ(c.action(m), c.result);
    // The outer parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ((State{m.text(), m.anchor(), m.caret()}), c.after);
}

// The character is captured by value, since the closure is stored in a ModelCase and runs long
// after this call has returned.
auto typed(char ch) {
    return [ch](EditText& m) { return m.type(ch); };
}
auto replaced(std::string s) {
    return [s](EditText& m) { return m.replaceSelection(s); };
}
auto backspace = [](EditText& m) { return m.deleteBackward(); };
auto del = [](EditText& m) { return m.deleteForward(); };
// The row's result is a fixed true, so a move is judged by the state alone. Without extend both
// ends land on the new caret: Left from 1..3 starts at the caret, 3, and gives 2..2. With extend
// the anchor stays: Right from 1..2 gives 1..3.
auto moved(Move how, bool extend) {
    return [how, extend](EditText& m) {
        m.move(how, extend);
        return true;
    };
}
auto wordAt(size_t pos) {
    return [pos](EditText& m) {
        m.selectWordAt(pos);
        return true;
    };
}

// A selection goes before room is counted: "abc" with a limit of 3 takes 'z' over the selected
// 'a', as 3 - 1 + 1 is still 3. The width is inclusive: a fifth character makes 50 pixels and is
// taken, a sixth would make 60 and is refused.
INSTANTIATE_TEST_SUITE_P(
    Typing, Model,
    ::testing::Values(ModelCase{"AtTheCaret", {"ac", 1, 1}, typed('b'), true, {"abc", 2, 2}},
                      ModelCase{"OverASelectionMadeRightwards", {"hello", 1, 4}, typed('X'), true, {"hXo", 2, 2}},
                      ModelCase{"OverASelectionMadeLeftwards", {"hello", 4, 1}, typed('X'), true, {"hXo", 2, 2}},
                      ModelCase{"RefusedAtTheLimit", {"abc", 3, 3}, typed('d'), false, {"abc", 3, 3}, 3},
                      ModelCase{"OverASelectionAtTheLimit", {"abc", 0, 1}, typed('z'), true, {"zbc", 1, 1}, 3},
                      ModelCase{
                          "RefusedWhenTheFieldIsFull", {"abcde", 2, 2}, typed('x'), false, {"abcde", 2, 2}, 0, true},
                      ModelCase{"UpToTheFieldsWidth", {"abcd", 4, 4}, typed('e'), true, {"abcde", 5, 5}, 0, true}),
    ptest::ByWhat());

// Text that does not fit whole is cut, not refused. "abcde" with 1..3 selected first loses "bc",
// leaving "ade" with room for two more; "xy" of "xyz12" goes in, which gives "axyde" with the
// caret at 3 and a result of false.
INSTANTIATE_TEST_SUITE_P(
    Replacing, Model,
    ::testing::Values(ModelCase{"TheSelection", {"x10y", 1, 3}, replaced("50.0"), true, {"x50.0y", 5, 5}},
                      ModelCase{"WithNothingDeletesTheSelection", {"abcd", 3, 1}, replaced(""), true, {"ad", 1, 1}},
                      ModelCase{"StopsAtTheWidth", {"ab", 2, 2}, replaced("cdefg"), false, {"abcde", 5, 5}, 0, true},
                      ModelCase{"StopsAtTheLimit", {"ab", 0, 0}, replaced("xyz"), false, {"xab", 1, 1}, 3},
                      ModelCase{"TakesTheSelectionOutEvenWhenLittleFits",
                                {"abcde", 1, 3},
                                replaced("xyz12"),
                                false,
                                {"axyde", 3, 3},
                                0,
                                true},
                      ModelCase{
                          "NothingFitsAFullField", {"abcde", 5, 5}, replaced("f"), false, {"abcde", 5, 5}, 0, true}),
    ptest::ByWhat());

// With a selection, both keys remove just the selection, whichever way it was made, and leave the
// caret at its lower end: 3..1 in "abcd" becomes "ad" at 1. With nothing to remove, they answer
// false and change nothing.
INSTANTIATE_TEST_SUITE_P(
    Deleting, Model,
    ::testing::Values(ModelCase{"BackspaceTheCharacterBefore", {"abc", 2, 2}, backspace, true, {"ac", 1, 1}},
                      ModelCase{"BackspaceAtTheStart", {"abc", 0, 0}, backspace, false, {"abc", 0, 0}},
                      ModelCase{"BackspaceTheSelection", {"abcd", 3, 1}, backspace, true, {"ad", 1, 1}},
                      ModelCase{"DeleteTheCharacterAfter", {"abc", 1, 1}, del, true, {"ac", 1, 1}},
                      ModelCase{"DeleteAtTheEnd", {"abc", 3, 3}, del, false, {"abc", 3, 3}},
                      ModelCase{"DeleteTheSelection", {"abcd", 1, 3}, del, true, {"ad", 1, 1}}),
    ptest::ByWhat());

// "one two  three": words at 0, 4 and 9; a double blank at 7 and 8.
INSTANTIATE_TEST_SUITE_P(
    Moving, Model,
    ::testing::Values(
        ModelCase{"LeftFromTheCaretDropsTheSelection", {"abcd", 1, 3}, moved(Move::Left, false), true, {"abcd", 2, 2}},
        ModelCase{"LeftAtTheStartStays", {"abcd", 0, 0}, moved(Move::Left, false), true, {"abcd", 0, 0}},
        ModelCase{"RightAtTheEndStays", {"abcd", 4, 4}, moved(Move::Right, false), true, {"abcd", 4, 4}},
        ModelCase{"ShiftRightExtends", {"abcd", 1, 2}, moved(Move::Right, true), true, {"abcd", 1, 3}},
        ModelCase{"ShiftLeftBackOverTheAnchor", {"abcd", 2, 2}, moved(Move::Left, true), true, {"abcd", 2, 1}},
        ModelCase{"ShiftHome", {"abcd", 3, 3}, moved(Move::Home, true), true, {"abcd", 3, 0}},
        ModelCase{"End", {"abcd", 0, 1}, moved(Move::End, false), true, {"abcd", 4, 4}},
        ModelCase{"WordRightToTheNextWord",
                  {"one two  three", 0, 0},
                  moved(Move::WordRight, false),
                  true,
                  {"one two  three", 4, 4}},
        ModelCase{"WordRightOverADoubleBlank",
                  {"one two  three", 5, 5},
                  moved(Move::WordRight, false),
                  true,
                  {"one two  three", 9, 9}},
        ModelCase{"WordRightFromTheLastWord",
                  {"one two  three", 10, 10},
                  moved(Move::WordRight, false),
                  true,
                  {"one two  three", 14, 14}},
        ModelCase{"WordLeftFromTheEnd",
                  {"one two  three", 14, 14},
                  moved(Move::WordLeft, false),
                  true,
                  {"one two  three", 9, 9}},
        ModelCase{"WordLeftFromAWordStart",
                  {"one two  three", 9, 9},
                  moved(Move::WordLeft, false),
                  true,
                  {"one two  three", 4, 4}},
        ModelCase{"WordLeftFromInsideAWord",
                  {"one two  three", 6, 6},
                  moved(Move::WordLeft, false),
                  true,
                  {"one two  three", 4, 4}},
        ModelCase{"ShiftWordRightExtends",
                  {"one two  three", 4, 4},
                  moved(Move::WordRight, true),
                  true,
                  {"one two  three", 4, 9}}),
    ptest::ByWhat());

// The anchor goes to the start of the run and the caret to its end. Position 5 is inside "two" and
// gives 4..7; position 8 is a blank and gives the run of blanks, 7..9; position 40 is past the 14
// characters and falls back on "three", 9..14.
INSTANTIATE_TEST_SUITE_P(
    WordSelection, Model,
    ::testing::Values(
        ModelCase{"TheWordUnderThePoint", {"one two  three", 0, 0}, wordAt(5), true, {"one two  three", 4, 7}},
        ModelCase{"TheFirstCharacterOfAWord", {"one two  three", 0, 0}, wordAt(4), true, {"one two  three", 4, 7}},
        ModelCase{"ARunOfBlanks", {"one two  three", 0, 0}, wordAt(8), true, {"one two  three", 7, 9}},
        ModelCase{"PastTheEndTakesTheLastWord", {"one two  three", 0, 0}, wordAt(40), true, {"one two  three", 9, 14}},
        ModelCase{"NothingInAnEmptyField", {"", 0, 0}, wordAt(0), true, {"", 0, 0}}),
    ptest::ByWhat());

TEST(ModelText, SettingTheTextPutsTheCaretAtTheStartWithNothingSelected) {
    EditText m;
    m.setText("abc");
    // A selection is made first so that the second setText has something to clear.
    m.select(1, 3);
    m.setText("a much longer text");
    EXPECT_EQ(m.text(), "a much longer text");
    EXPECT_EQ(m.anchor(), 0u);
    EXPECT_EQ(m.caret(), 0u);
}

TEST(ModelText, PositionsPastTheEndSelectToTheEnd) {
    EditText m;
    m.setText("abc");
    // The end is cut back to the length of the text, 3, while the start, which is in range, is
    // kept.
    m.select(1, 0xFFFF);
    EXPECT_EQ(m.selStart(), 1u);
    EXPECT_EQ(m.selEnd(), 3u);
    EXPECT_EQ(m.selectedText(), "bc");
}

TEST(ModelText, TheLimitOfZeroIsTheDefault) {
    EditText m;
    m.setLimit(0);
    EXPECT_EQ(m.limit(), EditText::defaultLimit);
    EXPECT_EQ(EditText::defaultLimit, 30000u);
    // One character short of the limit, so that the first typed character fills the field exactly
    // and the second is refused.
    m.setText(std::string(EditText::defaultLimit - 1, 'a'));
    // Setting the text left the caret at the start; this takes it to the end, so the typing
    // appends.
    m.move(Move::End, false);
    EXPECT_TRUE(m.type('b'));
    EXPECT_FALSE(m.type('c'));
    EXPECT_EQ(m.text().size(), EditText::defaultLimit);
}

}  // namespace
