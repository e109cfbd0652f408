// How a list box looks: heights cut to whole items in the box's font, the
// colours its parent answers for kind 2, the selection's highlight and the
// focus rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/gdi/framebuffer.h"
#include "tests/listbox/fixture_ids.h"
#include "tests/listbox/list_program.h"
#include "tests/platform/scripted_host.h"

using namespace lbtest;
using ptest::ScriptedHost;

namespace {

constexpr gdi::Pixel white = gdi::rgbPixel(255, 255, 255);
constexpr gdi::Pixel navy = gdi::rgbPixel(0, 0, 128);
constexpr gdi::Pixel yellow = gdi::rgbPixel(255, 255, 0);
constexpr gdi::Pixel red = gdi::rgbPixel(255, 0, 0);

// LB_GETITEMRECT answers in the list's client coordinates. The top left corner alone is converted,
// and the entry's width and height are added to it.
geom::Rect itemOnScreen(HWND list, int index) {
    RECT r{};
    SendMessage(list, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
    POINT p{r.left, r.top};
    ClientToScreen(list, &p);
    return {p.x, p.y, p.x + r.right - r.left, p.y + r.bottom - r.top};
}

// The right and bottom edges are excluded, and each comparison adds 0 or 1.
int countPixels(const ScriptedHost& h, const geom::Rect& r, gdi::Pixel p) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += h.pixel(x, y) == p;
    return n;
}

// The expected heights follow from the layout heights less two border rows. List's 118 leaves 116,
// which holds 7 items of 16, so the window becomes 114. Sorted's 80 leaves 78 and holds 4, giving
// 66. Small's 130 leaves 128 and holds 9 of 13, giving 119. Loose keeps its 86, room for five
// items and a quarter.
struct HeightCase {
    const char* what;
    const char* box;
    int id;
    int height;      // of the window, borders included, as made
    int itemHeight;  // the font's height
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's bytes.
void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.what; }

class IntegralHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(IntegralHeight, TheBoxHoldsWholeItemsUnlessToldOtherwise) {
    const HeightCase& c = GetParam();
    Box box;
    whileShown(c.box, box, [&](Box& b) {
        HWND list = b.item(c.id);
        // LB_GETITEMRECT needs an entry to measure, so one is added before index 0 is asked for.
        addItems(list, 1);
        EXPECT_EQ(windowRect(list).height(), c.height);
        RECT item{};
        SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(item.bottom - item.top, c.itemHeight);
        // Sized again, it keeps to whole items.
        if (!(GetWindowLong(list, GWL_STYLE) & LBS_NOINTEGRALHEIGHT)) {
            geom::Rect r = windowRect(list);
            // MoveWindow places a child in its parent's client coordinates, so the screen corner
            // is converted first. Without that the list would move as well as change its height.
            POINT at{r.left, r.top};
            ScreenToClient(b.hwnd, &at);
            // Asks for five and a half items: with 16-row items 2 + 80 + 8 = 90 rows, which must
            // come back as 82, and with 13-row items 2 + 65 + 6 = 73, which must come back as 67.
            MoveWindow(list, at.x, at.y, r.width(), 2 + 5 * c.itemHeight + c.itemHeight / 2, TRUE);
            EXPECT_EQ(windowRect(list).height(), 2 + 5 * c.itemHeight);
        }
    });
}

// Layout heights: List 118, Sorted 80, Loose 86 (System font); Small 130
// (MS Sans Serif 8). Each has a one-pixel border top and bottom.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegralHeight,
    ::testing::Values(HeightCase{"SevenOfSixteen", "Lists", IDC_LIST, 2 + 7 * 16, 16},
                      HeightCase{"FourOfSixteen", "Lists", IDC_SORTED, 2 + 4 * 16, 16},
                      HeightCase{"NoIntegralHeightKeepsItsSize", "Lists", IDC_LOOSE, 86, 16},
                      HeightCase{"TheBoxFontsItemsAreShorter", "SmallFont", IDC_SMALL, 2 + 9 * 13, 13}),
    [](const ::testing::TestParamInfo<HeightCase>& testInfo) { return std::string(testInfo.param.what); });

// The answer has two halves: the handler sets the text colour on the DC that comes in wParam, and
// boxProc returns the brush for the background. The test reads pixels to see that both reached the
// painted list.
TEST(ListColours, TheParentsAnswerToKindTwoPaintsTheList) {
    ScriptedHost host;
    Box box;
    box.fill = [&](HWND dlg) {
        // boxProc hands out the brush as soon as listBrush is set, so making it at WM_INITDIALOG
        // has it ready when the entries are painted.
        box.listBrush = CreateSolidBrush(RGB(255, 255, 0));
        addItems(GetDlgItem(dlg, IDC_LOOSE), 2);
    };
    box.handler = [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> DWORD {
        if (message == WM_CTLCOLOR && HIWORD(lParam) == CTLCOLOR_LISTBOX)
            SetTextColor(MAKE_HANDLE(HDC, wParam), RGB(255, 0, 0));
        // FALSE lets boxProc go on to record the request in colours and answer with the brush. A
        // nonzero value here would replace that answer.
        return FALSE;
    };
    host.then([&](ScriptedHost& h) {
        HWND loose = box.item(IDC_LOOSE);
        for (int id : {IDC_LIST, IDC_SORTED, IDC_LOOSE})
            EXPECT_NE(std::find(box.colours.begin(), box.colours.end(), std::pair{CTLCOLOR_LISTBOX, id}),
                      box.colours.end())
                << "list " << id << " asks with kind 2";
        geom::Rect row = itemOnScreen(loose, 0);
        // The two entries cover the first 32 rows of the list, and this point is in row 36, so the
        // brush alone colours it.
        EXPECT_EQ(h.pixel(row.right - 3, row.bottom + 20), yellow) << "below the entries";
        EXPECT_EQ(h.pixel(row.right - 3, row.top + 3), yellow) << "beside an entry's text";
        // How many pixels the letters take depends on the font, so a lower bound is checked and
        // not an exact count.
        EXPECT_GT(countPixels(h, row, red), 20) << "the entry's text in the answered colour";
        DeleteObject(box.listBrush);
        h.key(VK_ESCAPE);
    });
    EXPECT_EQ(runBox(host, "Lists", box), IDCANCEL);
}

// The same selected entry is looked at twice, first without the focus and then with it. The focus
// is set at the end of the first step and the frame is read in the second, after the list has had
// the chance to repaint.
TEST(ListColours, TheSelectionIsHighlightedAndTheFocusedEntryFramed) {
    ScriptedHost host;
    Box box;
    box.fill = [](HWND dlg) {
        HWND list = GetDlgItem(dlg, IDC_LIST);
        addItems(list, 3);
        SendMessage(list, LB_SETCURSEL, 1, 0);
    };
    // Declared outside the steps because the first one sets it and the second one reads it.
    HWND list = nullptr;
    host.then([&](ScriptedHost& h) {
            list = box.item(IDC_LIST);
            geom::Rect plain = itemOnScreen(list, 0), selected = itemOnScreen(list, 1);
            EXPECT_EQ(h.pixel(plain.right - 3, plain.top + 3), white) << "no answer: the window colour";
            EXPECT_GT(countPixels(h, plain, gdi::rgbPixel(0, 0, 0)), 20) << "black text";
            EXPECT_EQ(h.pixel(selected.right - 3, selected.top + 3), navy);
            EXPECT_GT(countPixels(h, selected, white), 20) << "highlighted text";
            // Without the focus the highlight reaches the row's edges.
            EXPECT_EQ(countPixels(h, {selected.left, selected.top, selected.right, selected.top + 1}, navy),
                      selected.width());
            SetFocus(list);
        })
        .then([&](ScriptedHost& h) {
            geom::Rect selected = itemOnScreen(list, 1);
            // Just the entry's top row of pixels is counted, since that is where the upper edge of
            // the frame runs. In a row 198 pixels wide the bounds are 66 and 132, around the 99
            // that every other pixel would leave navy.
            int edge = countPixels(h, {selected.left, selected.top, selected.right, selected.top + 1}, navy);
            EXPECT_GT(edge, selected.width() / 3) << "a dotted frame: every other pixel";
            EXPECT_LT(edge, selected.width() * 2 / 3);
            h.key(VK_ESCAPE);
        });
    EXPECT_EQ(runBox(host, "Lists", box), IDCANCEL);
}

}  // namespace
