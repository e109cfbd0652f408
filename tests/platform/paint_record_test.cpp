// What a box's paint leaves in its record, as the runner's dump shows it:
// the text of its own TextOut and DrawText calls in call order, in client
// coordinates with the text colour in force (DrawText's lines where it
// placed them, mnemonic markers taken out), and its BitBlt calls; the text
// its controls draw stays out of it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "tests/platform/fixture_ids.h"
#include "tests/platform/test_program.h"

using namespace ptest;

namespace {

using Noted = std::tuple<int, int, COLORREF, std::string>;

// The PaintBox fixture painting text three ways and a picture; it notes
// what it expects its record to hold from the widths its DC gives.
struct RecordedBox {
    HWND hwnd = nullptr;
    HBITMAP picture = nullptr;
    std::vector<Noted> expected;

    int width(HDC dc, const char* s) { return LOWORD(GetTextExtent(dc, s, int(std::strlen(s)))); }

    void paint(HWND h) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        const int lineHeight = HIWORD(GetTextExtent(dc, "X", 1));
        expected.clear();
        SetTextColor(dc, RGB(128, 0, 0));
        TextOut(dc, 4, 44, "Ohm's law", 9);
        expected.push_back({4, 44, RGB(128, 0, 0), "Ohm's law"});
        SetTextColor(dc, RGB(0, 0, 128));
        RECT centred{0, 60, 120, 80};
        DrawText(dc, "&Centred", -1, &centred, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
        expected.push_back({(120 - width(dc, "Centred")) / 2, 60 + (20 - lineHeight) / 2, RGB(0, 0, 128), "Centred"});
        // One word to a line: the second line one line lower.
        RECT narrow{10, 90, 10 + width(dc, "one") + 2, 200};
        DrawText(dc, "one two", -1, &narrow, DT_WORDBREAK);
        expected.push_back({10, 90, RGB(0, 0, 128), "one"});
        expected.push_back({10, 90 + lineHeight, RGB(0, 0, 128), "two"});
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, picture);
        BitBlt(dc, 80, 60, 32, 24, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
        EndPaint(h, &ps);
    }
};

RecordedBox* theBox = nullptr;

DWORD CALLBACK recordedBoxProc(HWND h, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            theBox->hwnd = h;
            HDC screen = GetDC(h);
            theBox->picture = CreateCompatibleBitmap(screen, 32, 24);
            ReleaseDC(h, screen);
            return TRUE;
        }
        case WM_PAINT:
            theBox->paint(h);
            return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK || wParam == IDCANCEL) EndDialog(h, IDOK);
            return TRUE;
        case WM_DESTROY:
            DeleteObject(theBox->picture);
            return FALSE;
        default:
            return FALSE;
    }
}

TEST(PaintRecord, HoldsTheBoxsOwnTextAndBlitsOnly) {
    ScriptedHost host;
    RecordedBox box;
    theBox = &box;
    host.then([&](ScriptedHost& h) {
        std::optional<inspect::Window> w = windowOf(box.hwnd);
        ASSERT_TRUE(w);
        std::vector<Noted> got;
        for (const inspect::TextOutCall& t : w->text) got.push_back({t.x, t.y, t.color, t.text});
        EXPECT_EQ(got, box.expected);
        ASSERT_EQ(w->blits.size(), 1u);
        EXPECT_EQ((std::tuple{w->blits[0].x, w->blits[0].y, w->blits[0].w, w->blits[0].h}),
                  (std::tuple{80, 60, 32, 24}));
        h.key(VK_ESCAPE);
    });
    int status = runProgram(host, [](HINSTANCE i) { return DialogBox(i, "PaintBox", nullptr, recordedBoxProc); });
    theBox = nullptr;
    EXPECT_EQ(status, IDOK);
}

}  // namespace
