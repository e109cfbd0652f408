// What a program may ask of a window: whether it is visible or minimised,
// its id and its class's icon, the mouse capture, the system colours it is
// drawn in, and painting it now or not at all.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/gdi/framebuffer.h"
#include "tests/platform/fixture_ids.h"
#include "tests/platform/test_program.h"

using namespace ptest;

namespace {

// Runs the Outer box with the steps given, then ends it with Escape.
void withOuterBox(MessageLog& log, const std::function<void(HWND, ScriptedHost&)>& steps) {
    Boxes boxes(log);
    ScriptedHost host;
    HWND outer = nullptr;
    DLGPROC proc = boxes.proc("outer", [&](HWND dlg, UINT message, WPARAM wParam, LPARAM) -> DWORD {
        if (message == WM_INITDIALOG) outer = dlg;
        if (message == WM_COMMAND && wParam == IDCANCEL) EndDialog(dlg, IDCANCEL);
        return message == WM_INITDIALOG || message == WM_COMMAND;
    });
    host.then([&](ScriptedHost& h) {
            ASSERT_NE(outer, nullptr);
            steps(outer, h);
        })
        .then([&](ScriptedHost& h) { h.key(VK_ESCAPE); });
    EXPECT_EQ(runProgram(host, [&](HINSTANCE i) { return DialogBox(i, "Outer", nullptr, proc); }), IDCANCEL);
}

TEST(WindowState, VisibleOnlyWithEveryParentShownAndIconicOnlyWhenMinimised) {
    MessageLog log;
    withOuterBox(log, [](HWND box, ScriptedHost&) {
        HWND open = GetDlgItem(box, IDC_OPEN), label = GetDlgItem(box, IDC_LABEL);
        EXPECT_TRUE(IsWindowVisible(box));
        EXPECT_TRUE(IsWindowVisible(open));
        ShowWindow(open, SW_HIDE);
        EXPECT_FALSE(IsWindowVisible(open));
        EXPECT_TRUE(IsWindowVisible(box));
        // A hidden box hides its children without changing their own state.
        ShowWindow(box, SW_HIDE);
        EXPECT_FALSE(IsWindowVisible(label));
        ShowWindow(box, SW_SHOW);
        EXPECT_TRUE(IsWindowVisible(label));
        EXPECT_FALSE(IsWindowVisible(open));
        ShowWindow(open, SW_SHOW);

        EXPECT_FALSE(IsIconic(box));
        ShowWindow(box, SW_MINIMIZE);
        EXPECT_TRUE(IsIconic(box));
        ShowWindow(box, SW_RESTORE);
        EXPECT_FALSE(IsIconic(box));

        EXPECT_FALSE(IsWindowVisible(nullptr));
        EXPECT_FALSE(IsIconic(nullptr));
    });
}

TEST(WindowState, WordsOfTheWindowAndOfItsClass) {
    MessageLog log;
    withOuterBox(log, [](HWND box, ScriptedHost&) {
        EXPECT_EQ(GetWindowWord(GetDlgItem(box, IDC_OPEN), GWW_ID), WORD(IDC_OPEN));
        EXPECT_EQ(GetWindowWord(GetDlgItem(box, IDC_LABEL), GWW_ID), WORD(IDC_LABEL));
        EXPECT_EQ(GetWindowWord(nullptr, GWW_ID), 0);

        // The icon is the class's: SetClassWord gives the one before, and a
        // control of another class keeps its own.
        WORD before = GetClassWord(box, GCW_HICON);
        EXPECT_EQ(SetClassWord(box, GCW_HICON, WORD(before + 1)), before);
        EXPECT_EQ(GetClassWord(box, GCW_HICON), WORD(before + 1));
        EXPECT_EQ(GetClassWord(GetDlgItem(box, IDC_OPEN), GCW_HICON), 0);
        SetClassWord(box, GCW_HICON, before);
        EXPECT_EQ(GetClassWord(nullptr, GCW_HICON), 0);
    });
}

TEST(WindowState, TheCaptureIsHeldUntilReleased) {
    MessageLog log;
    withOuterBox(log, [](HWND box, ScriptedHost&) {
        HWND open = GetDlgItem(box, IDC_OPEN);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(SetCapture(open), nullptr);
        EXPECT_EQ(GetCapture(), open);
        EXPECT_EQ(SetCapture(box), open);
        EXPECT_EQ(GetCapture(), box);
        ReleaseCapture();
        EXPECT_EQ(GetCapture(), nullptr);
    });
}

TEST(WindowState, TheActiveCaptionIsDrawnInItsSystemColour) {
    MessageLog log;
    withOuterBox(log, [](HWND box, ScriptedHost& h) {
        std::optional<inspect::Window> w = windowOf(box);
        ASSERT_TRUE(w);
        EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(0, 0, 128));
        COLORREF c = GetSysColor(COLOR_ACTIVECAPTION);
        // Left of the caption's middle, clear of its text and of the system-menu box.
        EXPECT_EQ(h.pixel(w->rect.left + 30, w->rect.top + 6), gdi::rgbPixel(GetRValue(c), GetGValue(c), GetBValue(c)));
    });
}

TEST(WindowPaint, UpdateWindowPaintsAtOnceAndValidateRectCancelsThePaint) {
    MessageLog log;
    int afterSteps = 0;
    withOuterBox(log, [&](HWND box, ScriptedHost&) {
        int paints = log.count("outer", WM_PAINT);
        UpdateWindow(box);
        EXPECT_EQ(log.count("outer", WM_PAINT), paints) << "nothing to paint";

        InvalidateRect(box, nullptr, TRUE);
        UpdateWindow(box);
        EXPECT_EQ(log.count("outer", WM_PAINT), paints + 1);

        RECT part{5, 5, 20, 20};
        InvalidateRect(box, &part, TRUE);
        ValidateRect(box, &part);
        UpdateWindow(box);
        InvalidateRect(box, nullptr, TRUE);
        ValidateRect(box, nullptr);
        UpdateWindow(box);
        afterSteps = log.count("outer", WM_PAINT);
        EXPECT_EQ(afterSteps, paints + 1);
    });
    // Nor is the box painted later, when its loop is idle.
    EXPECT_EQ(log.count("outer", WM_PAINT), afterSteps);
}

TEST(Rectangles, SetRectFillsAndPtInRectLeavesOutTheRightAndBottomEdges) {
    RECT r;
    SetRect(&r, 10, 20, 30, 40);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 40);
    struct Case {
        POINT p;
        bool in;
    };
    const Case cases[] = {{{10, 20}, true},  {{29, 39}, true}, {{30, 20}, false},
                          {{10, 40}, false}, {{9, 25}, false}, {{15, 19}, false}};
    for (const Case& c : cases) EXPECT_EQ(bool(PtInRect(&r, c.p)), c.in) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
    SetRect(nullptr, 1, 2, 3, 4);  // nothing to fill, and no fault
}

}  // namespace
