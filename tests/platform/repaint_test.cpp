// Uncovering: when a box that covered part of another ends, the one below
// is painted again where the upper one was.
#include <gtest/gtest.h>

#include <functional>

#include "platform/gdi/framebuffer.h"
#include "tests/platform/fixture_ids.h"
#include "tests/platform/test_program.h"

using namespace ptest;

namespace {

// A box painted in one colour. Its button opens another box over it.
struct ColouredBox {
    COLORREF colour;
    // Left null for a box that opens nothing; the IDC_COVER branch then does nothing.
    const char* opens = nullptr;
    DLGPROC opensProc = nullptr;
    // Set inside the run, before the box opens, because the instance is known only there and
    // DialogBox below needs it.
    HINSTANCE instance = nullptr;
    // Keeps its value after the box ends, so that a later step can ask IsWindow about it.
    HWND hwnd = nullptr;
    HBRUSH brush = nullptr;

    DWORD handle(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_INITDIALOG:
                hwnd = h;
                brush = CreateSolidBrush(colour);
                return TRUE;
            case WM_CTLCOLOR:
                // The brush is given for the dialog's own background only; a control asking for
                // its colours gets FALSE.
                return HIWORD(lParam) == CTLCOLOR_DLG ? HANDLE_VALUE(brush) : FALSE;
            case WM_COMMAND:
                if (wParam == IDCANCEL) EndDialog(h, IDCANCEL);
                // DialogBox returns only when the opened box has ended, so this message is still
                // being handled while the upper box runs and the host's later steps are carried
                // out.
                if (wParam == IDC_COVER && opens) DialogBox(instance, opens, h, opensProc);
                return TRUE;
            case WM_DESTROY:
                DeleteObject(brush);
                return FALSE;
            default:
                return FALSE;
        }
    }
};

TEST(Uncovering, TheLowerBoxIsPaintedAgainWhereTheUpperBoxWas) {
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    ColouredBox upper{RGB(128, 0, 0)};
    // The bound procedures hold pointers to upper and lower, so both objects must outlive the run.
    // Upper comes first because lower's initialiser needs its procedure.
    ColouredBox lower{RGB(0, 128, 0), "Upper", boxes.proc("upper", std::bind_front(&ColouredBox::handle, &upper))};
    DLGPROC lowerProc = boxes.proc("lower", std::bind_front(&ColouredBox::handle, &lower));
    const gdi::Pixel green = gdi::rgbPixel(0, 128, 0), red = gdi::rgbPixel(128, 0, 0);

    geom::Rect covered;
    int lowerPaints = 0;
    // Enter has to reach IDC_COVER in the lower box, since the next step requires the upper window
    // to exist.
    host.then([&](ScriptedHost& h) { h.key(VK_RETURN); })
        .then([&](ScriptedHost& h) {
            std::optional<inspect::Window> up = windowOf(upper.hwnd);
            std::optional<inspect::Window> low = windowOf(lower.hwnd);
            ASSERT_TRUE(up && low);
            // Saved now because the upper window can no longer be inspected once it has ended.
            covered = up->rect;
            // The upper box lies wholly on the lower one's client area.
            ASSERT_EQ(geom::intersect(covered, low->client), covered);
            // Two pixels in from the client corner, to sample the background and not the frame.
            EXPECT_EQ(h.pixel(up->client.left + 2, up->client.top + 2), red);
            // Counted before Escape is queued, so that a higher count in the next step comes from
            // the uncovering.
            lowerPaints = log.count("lower", WM_PAINT);
            h.key(VK_ESCAPE);
        })
        .then([&](ScriptedHost& h) {
            EXPECT_FALSE(IsWindow(upper.hwnd));
            EXPECT_GT(log.count("lower", WM_PAINT), lowerPaints);
            int wrong = 0;
            // Samples every third pixel both ways and adds one for each mismatch: an area of 90 by
            // 60 gives 30 times 20, or 600 samples. One message then reports the total.
            for (int y = covered.top; y < covered.bottom; y += 3)
                for (int x = covered.left; x < covered.right; x += 3) wrong += h.pixel(x, y) != green;
            EXPECT_EQ(wrong, 0) << "pixels of the uncovered area not in the lower box's colour";
            h.key(VK_ESCAPE);
        });

    int status = runProgram(host, [&](HINSTANCE i) {
        lower.instance = i;
        return DialogBox(i, "Lower", nullptr, lowerProc);
    });
    // IDCANCEL shows that the box was closed by Escape; a run whose steps ran out would give
    // ScriptedHost::ranDry.
    EXPECT_EQ(status, IDCANCEL);
}

// A box's erase leaves out a push button that is about to paint all of
// itself, and paints under one that is not going to paint. The box samples
// its paint DC while it erases: WM_CTLCOLOR asks for the background with it.
struct ProbedBox {
    HWND hwnd = nullptr;
    HBRUSH brush = nullptr;
    // Filled in by the test's first step; samples taken before that are at 0,0 and are overwritten
    // by the next erase.
    POINT button{}, beside{};  // client coordinates
    COLORREF atButton = 0, besideButton = 0;

    DWORD handle(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_INITDIALOG:
                hwnd = h;
                brush = CreateSolidBrush(RGB(0, 128, 0));
                return TRUE;
            case WM_CTLCOLOR:
                // Requests from controls leave here, before the sampling, so they cannot overwrite
                // what was read for the box itself.
                if (HIWORD(lParam) != CTLCOLOR_DLG) return FALSE;
                // Both points are read before the brush is returned, so they show what the DC
                // holds ahead of the fill made with it. GetPixel gives COLORREF(-1) for a point
                // outside the clipping region, which is how a left-out button shows.
                atButton = GetPixel(MAKE_HANDLE(HDC, WORD(wParam)), button.x, button.y);
                besideButton = GetPixel(MAKE_HANDLE(HDC, WORD(wParam)), beside.x, beside.y);
                return HANDLE_VALUE(brush);
            case WM_COMMAND:
                if (wParam == IDCANCEL) EndDialog(h, IDCANCEL);
                return TRUE;
            case WM_DESTROY:
                DeleteObject(brush);
                return FALSE;
            default:
                return FALSE;
        }
    }
};

// Two repaints are compared: in the first the button is due to paint as well, in the second it has
// been validated. Each step invalidates and settles, and the step after it reads the samples and
// the screen.
TEST(BoxErase, LeavesOutAPushButtonAboutToPaintItselfOnly) {
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    ProbedBox box;
    DLGPROC proc = boxes.proc("lower", std::bind_front(&ProbedBox::handle, &box));
    const gdi::Pixel green = gdi::rgbPixel(0, 128, 0);
    HWND button = nullptr;
    POINT centre{};  // of the button, on the screen

    host.then([&](ScriptedHost& h) {
            std::optional<inspect::Window> w = windowOf(box.hwnd);
            button = GetDlgItem(box.hwnd, IDC_COVER);
            ASSERT_TRUE(w && button);
            const geom::Rect r = windowOf(box.hwnd)->controls.at(0).rect;
            centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            // From screen to client coordinates: with the client area at 60,150 and a button from
            // 100,200 to 140,220, the centre 120,210 becomes 60,60, and the point beside it is
            // 60,46, four pixels above the button.
            box.button = {centre.x - w->client.left, centre.y - w->client.top};
            box.beside = {box.button.x, r.top - w->client.top - 4};
            InvalidateRect(box.hwnd, nullptr, TRUE);  // the button with it
            h.settle();
        })
        .then([&](ScriptedHost& h) {
            EXPECT_EQ(box.atButton, COLORREF(-1)) << "the box's erase reached under the button";
            EXPECT_EQ(box.besideButton, RGB(0, 128, 0));
            // The button has painted its own face here, so the box's colour must not show through.
            EXPECT_NE(h.pixel(centre.x, centre.y), green);
            InvalidateRect(box.hwnd, nullptr, TRUE);
            // Must follow the InvalidateRect, which marks the button too; in the other order the
            // button would be due to paint again.
            ValidateRect(button, nullptr);  // the button will not paint
            h.settle();
        })
        .then([&](ScriptedHost& h) {
            EXPECT_NE(box.atButton, COLORREF(-1)) << "the box's erase left out a button that does not paint";
            // With no button paint to follow, the box's fill stays visible at the button's centre.
            EXPECT_EQ(h.pixel(centre.x, centre.y), green);
            h.key(VK_ESCAPE);
        });

    int status = runProgram(host, [&](HINSTANCE i) { return DialogBox(i, "Lower", nullptr, proc); });
    EXPECT_EQ(status, IDCANCEL);
}

}  // namespace
