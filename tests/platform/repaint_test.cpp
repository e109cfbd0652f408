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
    const char* opens = nullptr;
    DLGPROC opensProc = nullptr;
    HINSTANCE instance = nullptr;
    HWND hwnd = nullptr;
    HBRUSH brush = nullptr;

    DWORD handle(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_INITDIALOG:
                hwnd = h;
                brush = CreateSolidBrush(colour);
                return TRUE;
            case WM_CTLCOLOR:
                return HIWORD(lParam) == CTLCOLOR_DLG ? HANDLE_VALUE(brush) : FALSE;
            case WM_COMMAND:
                if (wParam == IDCANCEL) EndDialog(h, IDCANCEL);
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
    ColouredBox lower{RGB(0, 128, 0), "Upper", boxes.proc("upper", std::bind_front(&ColouredBox::handle, &upper))};
    DLGPROC lowerProc = boxes.proc("lower", std::bind_front(&ColouredBox::handle, &lower));
    const gdi::Pixel green = gdi::rgbPixel(0, 128, 0), red = gdi::rgbPixel(128, 0, 0);

    geom::Rect covered;
    int lowerPaints = 0;
    host.then([&](ScriptedHost& h) { h.key(VK_RETURN); })
        .then([&](ScriptedHost& h) {
            std::optional<inspect::Window> up = windowOf(upper.hwnd);
            std::optional<inspect::Window> low = windowOf(lower.hwnd);
            ASSERT_TRUE(up && low);
            covered = up->rect;
            // The upper box lies wholly on the lower one's client area.
            ASSERT_EQ(geom::intersect(covered, low->client), covered);
            EXPECT_EQ(h.pixel(up->client.left + 2, up->client.top + 2), red);
            lowerPaints = log.count("lower", WM_PAINT);
            h.key(VK_ESCAPE);
        })
        .then([&](ScriptedHost& h) {
            EXPECT_FALSE(IsWindow(upper.hwnd));
            EXPECT_GT(log.count("lower", WM_PAINT), lowerPaints);
            int wrong = 0;
            for (int y = covered.top; y < covered.bottom; y += 3)
                for (int x = covered.left; x < covered.right; x += 3) wrong += h.pixel(x, y) != green;
            EXPECT_EQ(wrong, 0) << "pixels of the uncovered area not in the lower box's colour";
            h.key(VK_ESCAPE);
        });

    int status = runProgram(host, [&](HINSTANCE i) {
        lower.instance = i;
        return DialogBox(i, "Lower", nullptr, lowerProc);
    });
    EXPECT_EQ(status, IDCANCEL);
}

}  // namespace
