// The clipboard calls, between a program and its host, and the dialog
// manager's copy keys, which ask a box to copy itself with WM_COPY.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/platform/fixture_ids.h"
#include "tests/platform/test_program.h"

using namespace ptest;

namespace {

// Runs body as the program, the host's clipboard holding `clipboard` at the start.
void withHost(ScriptedHost& host, const std::string& clipboard, const std::function<void()>& body) {
    host.setClipboardText(clipboard);
    runProgram(host, [&](HINSTANCE) {
        // A failed ASSERT in the body returns only from the body, so the program still ends with 0
        // and the checks after withHost still run.
        body();
        return 0;
    });
}

// Copies at most `bytes` bytes, so the terminating zero goes in only when it fits: "abc" with 3
// gives three letters and no zero, with 10 it gives four bytes copied and six left zero by GHND.
// The block is movable, hence the lock around the copy. The caller owns it until the clipboard
// accepts it.
HGLOBAL textBlock(const char* text, size_t bytes) {
    HGLOBAL block = GlobalAlloc(GHND, DWORD(bytes));
    std::memcpy(GlobalLock(block), text, std::min(bytes, std::strlen(text) + 1));
    GlobalUnlock(block);
    return block;
}

// Sizes the block to the text and its zero, so "never" makes 6 bytes.
HGLOBAL textBlock(const char* text) { return textBlock(text, std::strlen(text) + 1); }

// The read is bounded by the block's size, so text without a zero ends where the block does. A
// block that can't be locked reads as empty text.
std::string blockText(HGLOBAL block) {
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    std::string text = bytes ? std::string(bytes, strnlen(bytes, GlobalSize(block))) : "";
    GlobalUnlock(block);
    return text;
}

TEST(Clipboard, SetTextReachesTheHostWhenItCloses) {
    ScriptedHost host;
    withHost(host, "old", [&] {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EXPECT_TRUE(EmptyClipboard());
        HGLOBAL block = textBlock("two\r\nlines\r\n");
        // Getting the same handle back means the clipboard took the block; from here the test must
        // not free it.
        EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
        EXPECT_EQ(host.clipboardText(), "old") << "the host hears of it when the clipboard closes";
        // While it is open, the program reads what it has just set.
        EXPECT_EQ(blockText(GetClipboardData(CF_TEXT)), "two\r\nlines\r\n");
        EXPECT_TRUE(CloseClipboard());
        EXPECT_EQ(GlobalSize(block), 0u) << "the clipboard frees the block it was given";
    });
    EXPECT_EQ(host.clipboardText(), "two\r\nlines\r\n");
}

TEST(Clipboard, GetGivesTheHostsTextWhileOpen) {
    ScriptedHost host;
    withHost(host, "4.7\r\nsecond", [&] {
        EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr) << "not open";
        // Asking for a format needs no open clipboard, unlike getting the data just above.
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
        EXPECT_FALSE(IsClipboardFormatAvailable(2));
        ASSERT_TRUE(OpenClipboard(nullptr));
        HGLOBAL block = GetClipboardData(CF_TEXT);
        EXPECT_EQ(blockText(block), "4.7\r\nsecond");
        // Three characters, the line break's two and the six of "second" make 11, plus the zero.
        EXPECT_EQ(GlobalSize(block), 12u) << "the text and its zero";
        EXPECT_EQ(GetClipboardData(2), nullptr) << "text is the only format";
        EXPECT_TRUE(CloseClipboard());
        EXPECT_EQ(GlobalSize(block), 0u) << "the block handed out is the clipboard's, gone when it closes";
    });
    EXPECT_EQ(host.clipboardText(), "4.7\r\nsecond") << "reading leaves the host's text";
}

TEST(Clipboard, RefusesCallsOutOfTurn) {
    ScriptedHost host;
    withHost(host, "kept", [&] {
        EXPECT_FALSE(CloseClipboard());
        EXPECT_FALSE(EmptyClipboard());
        // One block is offered to both refused calls that pass it, so its size at the end shows
        // that neither took it.
        HGLOBAL block = textBlock("never");
        EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
        // The clipboard is opened but never emptied, so closing it must leave the host's "kept"
        // alone.
        ASSERT_TRUE(OpenClipboard(nullptr));
        EXPECT_FALSE(OpenClipboard(nullptr)) << "open already";
        EXPECT_EQ(SetClipboardData(2, block), nullptr);
        EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
        EXPECT_TRUE(CloseClipboard());
        EXPECT_EQ(GlobalSize(block), 6u) << "a refused block stays the caller's";
        // GlobalFree returns null on success.
        EXPECT_EQ(GlobalFree(block), nullptr);
    });
    EXPECT_EQ(host.clipboardText(), "kept");
}

TEST(Clipboard, EmptiedIsEmptyOnTheHost) {
    ScriptedHost host;
    withHost(host, "something", [&] {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EXPECT_TRUE(EmptyClipboard());
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
        EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
        EXPECT_TRUE(CloseClipboard());
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    });
    EXPECT_EQ(host.clipboardText(), "");
}

TEST(Clipboard, TextWithoutItsZeroEndsWithTheBlock) {
    ScriptedHost host;
    withHost(host, "", [&] {
        // Exactly three bytes leave no room for a zero, so the length has to come from the block's
        // size.
        HGLOBAL block = GlobalAlloc(GHND, 3);
        std::memcpy(GlobalLock(block), "abc", 3);
        GlobalUnlock(block);
        ASSERT_TRUE(OpenClipboard(nullptr));
        EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
        CloseClipboard();
    });
    EXPECT_EQ(host.clipboardText(), "abc");
}

// ---- The copy keys --------------------------------------------------------

struct CopyKeyCase {
    const char* what;
    const char* templateName;
    // Id of the control that gets the focus in WM_INITDIALOG, before the key is pressed.
    int focus;
    int key;
    Held held;
    bool copies;  // the box receives WM_COPY
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const CopyKeyCase& c, std::ostream* os) { *os << c.what; }

class DialogCopyKeys : public ::testing::TestWithParam<CopyKeyCase> {};

// Runs a modal box with the focus on the case's control, presses the key at one idle point and
// Escape at the next, then looks in the log for WM_COPY.
TEST_P(DialogCopyKeys, AskTheBoxToCopyOverControlsThatTakeNoText) {
    const CopyKeyCase& c = GetParam();
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    host.setClipboardText("before");
    DLGPROC proc = boxes.proc("box", [&](HWND h, UINT message, WPARAM wParam, LPARAM) -> DWORD {
        if (message == WM_INITDIALOG) SetFocus(GetDlgItem(h, c.focus));
        // Escape arrives as IDCANCEL; without this the modal box would not end.
        if (message == WM_COMMAND && wParam == IDCANCEL) EndDialog(h, IDCANCEL);
        // WM_INITDIALOG gets FALSE here, which keeps the dialog manager from moving the focus just
        // set.
        return message == WM_COMMAND;
    });
    host.then([&](ScriptedHost& h) { h.key(c.key, c.held); });
    host.then([](ScriptedHost& h) { h.key(VK_ESCAPE); });
    runProgram(host, [&](HINSTANCE i) { return DialogBox(i, c.templateName, nullptr, proc); });
    // The whole list is compared, so a second WM_COPY fails the case as surely as a missing one.
    Lines expected;
    if (c.copies) expected.push_back("box WM_COPY");
    EXPECT_EQ(log.lines({WM_COPY}), expected);
}

// The members of Held are shift, ctrl and alt, in that order.
const Held ctrl{false, true, false};
const Held ctrlShift{true, true, false};
const Held ctrlAlt{false, true, true};

// Only the two button cases expect a copy. The list box and the edit keep the key for themselves,
// and the rest show that a missing or extra modifier, or another letter, does not count.
INSTANTIATE_TEST_SUITE_P(
    Keys, DialogCopyKeys,
    ::testing::Values(CopyKeyCase{"CtrlCOnAButton", "Keys", IDC_ONE, 'C', ctrl, true},
                      CopyKeyCase{"CtrlInsertOnAButton", "Keys", IDC_TWO, VK_INSERT, ctrl, true},
                      CopyKeyCase{"CtrlCOnAListBoxIsTheLists", "PaintBox", IDC_LIST, 'C', ctrl, false},
                      CopyKeyCase{"CAloneCopiesNothing", "Keys", IDC_ONE, 'C', {}, false},
                      CopyKeyCase{"CtrlShiftC", "Keys", IDC_ONE, 'C', ctrlShift, false},
                      CopyKeyCase{"CtrlAltC", "Keys", IDC_ONE, 'C', ctrlAlt, false},
                      CopyKeyCase{"CtrlXCutsNothingFromTheBox", "Keys", IDC_ONE, 'X', ctrl, false},
                      CopyKeyCase{"CtrlCInAnEditIsTheEdits", "PaintBox", IDC_EDIT, 'C', ctrl, false},
                      CopyKeyCase{"CtrlInsertInAnEditIsTheEdits", "PaintBox", IDC_EDIT, VK_INSERT, ctrl, false}),
    ByWhat{});

}  // namespace
