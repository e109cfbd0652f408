// WM_CTLCOLOR: the kinds a box's procedure is asked with, the brushes it
// answers painting the box and its controls, and the brush origin a DC keeps.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/gdi/framebuffer.h"
#include "tests/platform/fixture_ids.h"
#include "tests/platform/test_program.h"

using namespace ptest;

namespace {

constexpr COLORREF teal = RGB(0, 128, 128);
constexpr COLORREF yellow = RGB(255, 255, 0);

// Puts an expected colour in the form the host's screen pixels have, so the two compare directly.
gdi::Pixel pixelOf(COLORREF c) { return gdi::rgbPixel(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The box runs modally inside runProgram. The host's step looks at the painted screen and sends
// Escape, and the messages and brush origins are checked once the box has ended.
TEST(ControlColours, KindsArriveFromTheirControlsAndTheAnsweredBrushesPaint) {
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    HWND dlg = nullptr;
    HBRUSH dialogBrush = nullptr, labelBrush = nullptr;
    // Both start at values the test does not expect, so it fails if the box is never asked for its
    // own colour.
    DWORD orgBefore = 1, orgAfter = 0;
    DLGPROC proc = boxes.proc("box", [&](HWND h, UINT message, WPARAM wParam, LPARAM lParam) -> DWORD {
        switch (message) {
            case WM_INITDIALOG:
                dlg = h;
                // The brushes have to exist before the box is first painted. They stay the
                // procedure's own, since answering with a brush does not hand it over, and go in
                // WM_DESTROY.
                dialogBrush = CreateSolidBrush(teal);
                labelBrush = CreateSolidBrush(yellow);
                return TRUE;
            case WM_CTLCOLOR: {
                HDC dc = MAKE_HANDLE(HDC, wParam);
                // The high word of lParam is the kind of control asking; wParam is the DC about to
                // be painted with.
                if (HIWORD(lParam) == CTLCOLOR_DLG) {
                    // SetBrushOrg returns the origin it replaces. This runs again on a repaint, so
                    // the checks at the end see the values of the last request.
                    orgBefore = SetBrushOrg(dc, 5, 7);
                    orgAfter = GetBrushOrg(dc);
                    return HANDLE_VALUE(dialogBrush);
                }
                if (HIWORD(lParam) == CTLCOLOR_STATIC) return HANDLE_VALUE(labelBrush);
                // No brush: the other kinds, such as the button's, keep their default colours.
                return FALSE;
            }
            case WM_COMMAND:
                if (wParam == IDCANCEL) EndDialog(h, IDCANCEL);
                return TRUE;
            case WM_DESTROY:
                DeleteObject(dialogBrush);
                DeleteObject(labelBrush);
                return FALSE;
            default:
                return FALSE;
        }
    });
    host.then([&](ScriptedHost& h) {
        std::optional<inspect::Window> w = windowOf(dlg);
        std::optional<inspect::Control> label = controlOf(dlg, IDC_LABEL);
        ASSERT_TRUE(w && label);
        // The bottom left of the client area has no control on it.
        EXPECT_EQ(h.pixel(w->client.left + 2, w->client.bottom - 3), pixelOf(teal));
        EXPECT_EQ(h.pixel(w->client.right - 3, w->client.bottom - 3), pixelOf(teal));
        // The label's text is short: the right part of the label is its background.
        EXPECT_EQ(h.pixel(label->rect.right - 3, label->rect.top + label->rect.height() / 2), pixelOf(yellow));
        h.key(VK_ESCAPE);
    });

    EXPECT_EQ(runProgram(host, [&](HINSTANCE i) { return DialogBox(i, "Colours", nullptr, proc); }), IDCANCEL);

    Lines lines = log.lines({WM_CTLCOLOR});
    // A set, because repaints may repeat a request. Kind 4 is the box itself, 3 a button and 6 a
    // static control.
    EXPECT_EQ((std::set<std::string>(lines.begin(), lines.end())),
              (std::set<std::string>{"box WM_CTLCOLOR 4 from self", "box WM_CTLCOLOR 3 from 1",
                                     "box WM_CTLCOLOR 6 from 110"}));
    EXPECT_EQ(orgBefore, 0u);
    // The x origin is in the low word and y in the high word, so (5, 7) reads back as 0x00070005.
    EXPECT_EQ(orgAfter, DWORD(MAKELONG(5, 7)));
}

TEST(ControlColours, TheBrushOriginStaysWithTheDcItWasSetOn) {
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    HWND dlg = nullptr;
    DLGPROC proc = boxes.proc("box", [&](HWND h, UINT message, WPARAM wParam, LPARAM) -> DWORD {
        if (message == WM_INITDIALOG) dlg = h;
        if (message == WM_COMMAND && wParam == IDCANCEL) EndDialog(h, IDCANCEL);
        return message == WM_INITDIALOG || message == WM_COMMAND;
    });
    host.then([&](ScriptedHost& h) {
        HDC dc = GetDC(dlg);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(GetBrushOrg(dc), 0u);
        EXPECT_EQ(SetBrushOrg(dc, 3, 4), 0u);
        EXPECT_EQ(GetBrushOrg(dc), DWORD(MAKELONG(3, 4)));
        // Returns the origin set by the call before, which shows that a second set replaces the
        // first and does not add to it.
        EXPECT_EQ(SetBrushOrg(dc, 8, 1), DWORD(MAKELONG(3, 4)));
        // Another DC of the same window starts from its own origin.
        HDC other = GetDC(dlg);
        // Taken while the first DC is still held, so the two must be separate and the (8, 1) must
        // not show here.
        EXPECT_EQ(GetBrushOrg(other), 0u);
        ReleaseDC(dlg, other);
        EXPECT_EQ(GetBrushOrg(dc), DWORD(MAKELONG(8, 1)));
        ReleaseDC(dlg, dc);
        h.key(VK_ESCAPE);
    });

    EXPECT_EQ(runProgram(host, [&](HINSTANCE i) { return DialogBox(i, "Colours", nullptr, proc); }), IDCANCEL);
}

}  // namespace
