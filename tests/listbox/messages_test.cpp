// The list box's messages as a program sends them: adding and inserting,
// sorted lists, reading entries back, the selection and the top index, and
// how they follow inserts and deletes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/listbox/fixture_ids.h"
#include "tests/listbox/list_program.h"

using namespace lbtest;

namespace {

// One message to send and the answer it must give. Messages without a string keep text null, which
// is sent as an lParam of 0.
struct Op {
    UINT message;
    int wParam;
    const char* text;  // lParam of the string messages
    // What the number means depends on the message: the new entry's index after an add or insert,
    // the count left after a delete (deleting one of 20 gives 19), the index after LB_SETCURSEL,
    // and LB_OKAY or LB_ERR after LB_SETTOPINDEX.
    LRESULT result;
};

// An index of -1 appends, and an index equal to the count is accepted too: with four entries,
// inserting at 4 puts "end" last. One further fails, so with a single entry inserting at 2 gives
// LB_ERR. Inserting ignores the order of a sorted list.
Op insert(int at, const char* text, LRESULT result) { return {LB_INSERTSTRING, at, text, result}; }
// The result shows where a sorted list put the entry. "delta", "Bravo" and "alpha" each land at 0
// in front of the one before, "Charlie" then lands at 2 between "Bravo" and "delta", and "alpha2"
// lands at 1, right after "alpha".
Op add(const char* text, LRESULT result) { return {LB_ADDSTRING, 0, text, result}; }
// Also used to look at the state between two changes. LB_SETCURSEL gives LB_ERR both for 5 in a
// list of five and for -1, yet the first keeps the selection at 4 and the second clears it, which
// the LB_GETCURSEL sent after each tells apart.
Op send(UINT message, int wParam, LRESULT result) { return {message, wParam, nullptr, result}; }

// The ops run in order on one list, each starting from what the last one left, and the remaining
// fields describe the list after the final op.
struct MessageCase {
    const char* what;
    int list;
    int filled;  // "Item 0", "Item 1", ... added before the ops
    // An example of how the steps build on each other: with entry 2 selected, an insert at 0 moves
    // the selection to 3, an insert at 5 leaves it there, and deleting entry 0 brings it back to
    // 2. Deleting entry 2 then removes the selected entry itself, and the answer becomes LB_ERR.
    std::vector<Op> ops;
    // The top follows from 7 entries being shown. Selecting 15 from the top of the list moves the
    // top to 9, so that 9 to 15 show. Selecting 3 moves it up to 3, and selecting 9 leaves it, as
    // 3 to 9 already show. With 20 entries a top of 19 is accepted but becomes 20 - 7 = 13, and
    // deleting one entry then pulls it back to 12.
    int count, selected, top;
    std::vector<std::string> items;  // checked when not empty
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.what; }

class ListMessages : public ::testing::TestWithParam<MessageCase> {};

// Each answer is checked as it comes, and the count, selection and top are checked once more at
// the end. The checks are EXPECT, so one wrong answer does not hide those after it, and the op's
// index tells which one failed.
TEST_P(ListMessages, AnswerAndLeaveTheListAsWindowsDoes) {
    const MessageCase& c = GetParam();
    Box box;
    whileShown("Lists", box, [&](Box& b) {
        HWND list = b.item(c.list);
        addItems(list, c.filled);
        for (size_t i = 0; i < c.ops.size(); ++i) {
            const Op& op = c.ops[i];
            EXPECT_EQ(SendMessage(list, op.message, WPARAM(op.wParam), reinterpret_cast<LPARAM>(op.text)), op.result)
                << "op " << i;
        }
        EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), c.count);
        EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), c.selected);
        EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), c.top);
        // An empty vector means the texts are not compared, so a case that ends with an empty list
        // relies on its count of 0.
        if (!c.items.empty()) {
            EXPECT_EQ(itemsOf(list), c.items);
        }
    });
    // Changes the program makes are not the user's: the parent hears nothing.
    EXPECT_TRUE(box.notes.empty());
}

// The List box shows 7 items; with 20 the highest top index is 13.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListMessages,
    ::testing::Values(
        MessageCase{"InsertAtMinusOneAppends",
                    IDC_LIST,
                    0,
                    {insert(-1, "a", 0), insert(-1, "b", 1), insert(-1, "c", 2)},
                    3,
                    LB_ERR,
                    0,
                    {"a", "b", "c"}},
        MessageCase{"InsertAtAnIndex",
                    IDC_LIST,
                    0,
                    {insert(-1, "a", 0), insert(-1, "c", 1), insert(1, "b", 1), insert(0, "z", 0), insert(4, "end", 4)},
                    5,
                    LB_ERR,
                    0,
                    {"z", "a", "b", "c", "end"}},
        MessageCase{"InsertOutsideTheListFails",
                    IDC_LIST,
                    0,
                    {insert(1, "a", LB_ERR), insert(-2, "a", LB_ERR), insert(0, "a", 0), insert(2, "b", LB_ERR)},
                    1,
                    LB_ERR,
                    0,
                    {"a"}},
        MessageCase{"EmptyStringsAreEntries",
                    IDC_LIST,
                    0,
                    {insert(-1, "", 0), add("x", 1), insert(0, "", 0), send(LB_GETTEXTLEN, 0, 0)},
                    3,
                    LB_ERR,
                    0,
                    {"", "", "x"}},
        MessageCase{"AddAppendsToAnUnsortedList", IDC_LIST, 0, {add("b", 0), add("a", 1)}, 2, LB_ERR, 0, {"b", "a"}},
        MessageCase{"AddKeepsASortedListInOrderIgnoringCase",
                    IDC_SORTED,
                    0,
                    {add("delta", 0), add("Bravo", 0), add("alpha", 0), add("Charlie", 2), add("alpha2", 1)},
                    5,
                    LB_ERR,
                    0,
                    {"alpha", "alpha2", "Bravo", "Charlie", "delta"}},
        MessageCase{"InsertPutsEntriesWhereToldEvenWhenSorted",
                    IDC_SORTED,
                    0,
                    {add("b", 0), add("a", 0), insert(-1, "0", 2)},
                    3,
                    LB_ERR,
                    0,
                    {"a", "b", "0"}},
        MessageCase{"SelectionFollowsInsertsAndDeletes",
                    IDC_LIST,
                    5,
                    {send(LB_SETCURSEL, 2, 2), insert(0, "new", 0), send(LB_GETCURSEL, 0, 3), insert(5, "later", 5),
                     send(LB_GETCURSEL, 0, 3), send(LB_DELETESTRING, 0, 6), send(LB_GETCURSEL, 0, 2),
                     send(LB_DELETESTRING, 2, 5), send(LB_GETCURSEL, 0, LB_ERR)},
                    5,
                    LB_ERR,
                    0,
                    {"Item 0", "Item 1", "Item 3", "later", "Item 4"}},
        MessageCase{"SetCurSelEdges",
                    IDC_LIST,
                    5,
                    {send(LB_GETCURSEL, 0, LB_ERR), send(LB_SETCURSEL, 4, 4), send(LB_SETCURSEL, 5, LB_ERR),
                     send(LB_GETCURSEL, 0, 4), send(LB_SETCURSEL, -1, LB_ERR), send(LB_GETCURSEL, 0, LB_ERR),
                     send(LB_SETCURSEL, -2, LB_ERR), send(LB_SETCURSEL, 0, 0), send(LB_GETSEL, 0, 1),
                     send(LB_GETSEL, 1, 0), send(LB_GETSEL, 5, LB_ERR)},
                    5,
                    0,
                    0,
                    {}},
        MessageCase{"SetCurSelScrollsTheEntryIntoView",
                    IDC_LIST,
                    20,
                    {send(LB_SETCURSEL, 15, 15), send(LB_GETTOPINDEX, 0, 9), send(LB_SETCURSEL, 3, 3),
                     send(LB_GETTOPINDEX, 0, 3), send(LB_SETCURSEL, 9, 9)},
                    20,
                    9,
                    3,
                    {}},
        MessageCase{"TopIndexStopsWhereTheBoxIsStillFull",
                    IDC_LIST,
                    20,
                    {send(LB_SETTOPINDEX, 5, LB_OKAY), send(LB_GETTOPINDEX, 0, 5), send(LB_SETTOPINDEX, 19, LB_OKAY),
                     send(LB_GETTOPINDEX, 0, 13), send(LB_SETTOPINDEX, 20, LB_ERR), send(LB_SETTOPINDEX, -1, LB_ERR)},
                    20,
                    LB_ERR,
                    13,
                    {}},
        MessageCase{"AShortListDoesNotScroll", IDC_LIST, 3, {send(LB_SETTOPINDEX, 2, LB_OKAY)}, 3, LB_ERR, 0, {}},
        MessageCase{"DeletingNearTheEndPullsTheTopBack",
                    IDC_LIST,
                    20,
                    {send(LB_SETTOPINDEX, 13, LB_OKAY), send(LB_DELETESTRING, 19, 19), send(LB_GETTOPINDEX, 0, 12),
                     send(LB_DELETESTRING, 19, LB_ERR), send(LB_DELETESTRING, -1, LB_ERR)},
                    19,
                    LB_ERR,
                    12,
                    {}},
        MessageCase{"ResetContentEmptiesTheList",
                    IDC_LIST,
                    20,
                    {send(LB_SETCURSEL, 15, 15), send(LB_RESETCONTENT, 0, 0), send(LB_GETTEXTLEN, 0, LB_ERR)},
                    0,
                    LB_ERR,
                    0,
                    {}}),
    [](const ::testing::TestParamInfo<MessageCase>& testInfo) { return std::string(testInfo.param.what); });

// List is unsorted, so entry i is the one with lengths[i] letters and both loops can use the same
// index.
TEST(ListText, LongEntriesComeBackWhole) {
    Box box;
    whileShown("Lists", box, [&](Box& b) {
        HWND list = b.item(IDC_LIST);
        const std::vector<size_t> lengths{0, 1, 128, 129, 300, 1000};
        for (size_t n : lengths) {
            std::string text(n, 'x');
            // Letters that go through the alphabet tie each position to its character: position 0
            // is 'a', 25 is 'z' and 26 is 'a' again. Text that is shifted by a few places then
            // fails, where a run of one letter would pass.
            for (size_t i = 0; i < n; ++i) text[i] = char('a' + i % 26);
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        for (size_t i = 0; i < lengths.size(); ++i) {
            SCOPED_TRACE(lengths[i]);
            EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, WPARAM(i), 0), LRESULT(lengths[i]));
            // Room for the letters, the terminating zero and one guard byte. For the empty entry
            // that is two bytes, the zero in buffer[0] and the guard in buffer[1].
            std::vector<char> buffer(lengths[i] + 2, '#');
            EXPECT_EQ(SendMessage(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(buffer.data())),
                      LRESULT(lengths[i]));
            // The buffer starts out full of '#', so the length comes out right only if the zero
            // was written directly after the text.
            EXPECT_EQ(std::strlen(buffer.data()), lengths[i]);
            // ASSERT stops at the first wrong letter instead of reporting up to 1000 of them. It
            // leaves just this lambda, so whileShown still presses Escape and the box closes.
            for (size_t k = 0; k < lengths[i]; ++k) ASSERT_EQ(buffer[k], char('a' + k % 26));
            EXPECT_EQ(buffer[lengths[i] + 1], '#') << "written past the terminating zero";
        }
    });
}

// Both reading messages must refuse the same indexes, and LB_GETTEXT must not write even a
// terminating zero when it fails.
TEST(ListText, ReadingOutsideTheListFailsAndLeavesTheBufferAlone) {
    Box box;
    whileShown("Lists", box, [&](Box& b) {
        HWND list = b.item(IDC_LIST);
        addItems(list, 2);
        // With two entries, 2 is the first index past the end, -1 lies before the start, and
        // 0x7FFF is the largest index a signed 16-bit number can hold.
        for (int index : {2, -1, 0x7FFF}) {
            SCOPED_TRACE(index);
            char buffer[8] = "keep";
            EXPECT_EQ(SendMessage(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer)), LB_ERR);
            EXPECT_STREQ(buffer, "keep");
            EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, WPARAM(index), 0), LB_ERR);
        }
    });
}

}  // namespace
