// Painting makes no heap allocation once the platform has painted once: the
// visible and clip regions, the DCs, the paint records and the controls'
// drawing reuse what earlier paints left. The binary counts every operator
// new (allocation_count.cpp), so it runs on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/kernel/resource.h"
#include "platform/user/windows/message.h"
#include "platform/user/windows/paint.h"
#include "platform/user/windows/system.h"
#include "tests/platform/allocation_count.h"
#include "tests/platform/fixture_ids.h"
#include "tests/platform/test_program.h"

using namespace ptest;

namespace {

// ---- A repaint of the screen ------------------------------------------------

constexpr COLORREF fillColour = RGB(0, 128, 128), pictureColour = RGB(128, 0, 128);

// The PaintBox fixture: its controls paint themselves, and the box paints
// its top left part with a fill, text, a picture made once, a rectangle, a
// line and a frame in a brush made for this paint only. Its procedure
// allocates nothing of its own.
struct PaintBox {
    HWND hwnd = nullptr;
    HBRUSH fill = nullptr, pictureFill = nullptr;
    HPEN pen = nullptr;
    HBITMAP picture = nullptr;
    int paints = 0;

    void create(HWND h) {
        hwnd = h;
        fill = CreateSolidBrush(fillColour);
        pictureFill = CreateSolidBrush(pictureColour);
        pen = CreatePen(PS_SOLID, 1, RGB(128, 0, 0));
        for (const char* item : {"First item", "Second item, longer than the list is wide", "Third"})
            SendDlgItemMessage(h, IDC_LIST, LB_ADDSTRING, 0, LPARAM(item));
        SetDlgItemText(h, IDC_EDIT, "Some text to edit");
        HDC screen = GetDC(h);
        picture = CreateCompatibleBitmap(screen, 32, 24);
        ReleaseDC(h, screen);
        HDC mem = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(mem, picture);
        RECT all{0, 0, 32, 24};
        FillRect(mem, &all, pictureFill);
        SelectObject(mem, old);
        DeleteDC(mem);
    }

    void paint(HWND h) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT area{0, 0, 120, 90};
        FillRect(dc, &area, fill);
        SetBkMode(dc, TRANSPARENT);
        const char* text = "Painted without allocating";
        TextOut(dc, 4, 44, text, int(std::strlen(text)));
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ oldBitmap = SelectObject(mem, picture);
        BitBlt(dc, 80, 60, 32, 24, mem, 0, 0, SRCCOPY);
        SelectObject(mem, oldBitmap);
        DeleteDC(mem);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        Rectangle(dc, 4, 4, 60, 40);
        MoveTo(dc, 0, 0);
        LineTo(dc, 120, 90);
        SelectObject(dc, oldPen);
        HBRUSH frame = CreateSolidBrush(RGB(0, 0, 128));
        FrameRect(dc, &area, frame);
        DeleteObject(frame);
        EndPaint(h, &ps);
        ++paints;
    }

    void destroy() {
        DeleteObject(picture);
        DeleteObject(pen);
        DeleteObject(pictureFill);
        DeleteObject(fill);
    }
};

PaintBox* theBox = nullptr;

DWORD CALLBACK paintBoxProc(HWND h, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            theBox->create(h);
            return TRUE;
        case WM_PAINT:
            theBox->paint(h);
            return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK || wParam == IDCANCEL) EndDialog(h, IDOK);
            return TRUE;
        case WM_DESTROY:
            theBox->destroy();
            return FALSE;
        default:
            return FALSE;
    }
}

struct RepaintCase {
    const char* what;
    // The area exposed, from the box's client rectangle on the screen.
    geom::Region (*area)(const geom::Rect& client);

    friend void PrintTo(const RepaintCase& c, std::ostream* os) { *os << c.what; }
};

const RepaintCase repaintCases[] = {
    {"WholeScreen",
     [](const geom::Rect&) {
         return geom::Region(geom::Rect{0, 0, 640, 480});
     }},
    // A strip over the frame and desktop, a column down the box's own paint
    // and its controls, and a corner of the desktop.
    {"ThreeRectangles",
     [](const geom::Rect& c) {
         geom::Region r(geom::Rect{0, 0, 640, c.top + 4});
         r.unite(geom::Rect{c.left + 10, c.top + 10, c.left + 200, c.top + 200});
         r.unite(geom::Rect{600, 440, 640, 480});
         return r;
     }},
};

class Repaint : public ::testing::TestWithParam<RepaintCase> {};

TEST_P(Repaint, MakesNoAllocation) {
    ScriptedHost host;
    PaintBox box;
    theBox = &box;
    host.then([&](ScriptedHost& h) {
        std::optional<inspect::Window> w = windowOf(box.hwnd);
        ASSERT_TRUE(w);
        const geom::Region area = GetParam().area(w->client);
        // The first repaint may still fill the platform's tables and records.
        user::exposeScreen(area);
        user::paintAll();
        const int before = box.paints;
        // Black, so that what the pixels show below is this repaint's work.
        std::ranges::fill(user::sys().screen.pixels, gdi::Pixel(0));
        AllocationCount count;
        user::exposeScreen(area);
        user::paintAll();
        EXPECT_EQ(count.stop(), 0);
        EXPECT_EQ(box.paints, before + 1);
        const int x = w->client.left, y = w->client.top;
        EXPECT_EQ(h.pixel(x + 12, y + 70), gdi::toPixel(fillColour));
        EXPECT_EQ(h.pixel(x + 90, y + 70), gdi::toPixel(pictureColour));
        h.key(VK_ESCAPE);
    });
    int status = runProgram(host, [](HINSTANCE i) { return DialogBox(i, "PaintBox", nullptr, paintBoxProc); });
    theBox = nullptr;
    EXPECT_EQ(status, IDOK);
}

INSTANTIATE_TEST_SUITE_P(Painting, Repaint, ::testing::ValuesIn(repaintCases), ByWhat());

// A program that loads its pictures and frees them on every paint: a load
// after a free gives back the kept memory, with the resource's own bytes
// again however the program wrote over its copy.
TEST(Resources, LoadAfterFreeGivesTheBytesAgainWithoutAllocating) {
    ScriptedHost host;
    int status = runProgram(host, [](HINSTANCE i) {
        HRSRC found = FindResource(i, "Scratch", RT_RCDATA);
        EXPECT_NE(found, nullptr);
        HGLOBAL first = LoadResource(i, found);
        const DWORD size = GlobalSize(first);
        EXPECT_EQ(size, SizeofResource(i, found));
        auto* bytes = static_cast<char*>(LockResource(first));
        EXPECT_NE(bytes, nullptr);
        if (!bytes) return 1;
        const std::string original(bytes, size);
        std::memset(bytes, 'x', size);
        UnlockResource(first);
        EXPECT_EQ(FreeResource(first), FALSE);

        AllocationCount count;
        HGLOBAL again = LoadResource(i, found);
        EXPECT_EQ(count.stop(), 0);
        EXPECT_NE(again, first) << "a freed handle stays dead";
        EXPECT_EQ(LockResource(first), nullptr);
        EXPECT_EQ(GlobalSize(first), 0u);
        EXPECT_EQ(GlobalSize(again), size);
        auto* reloaded = static_cast<char*>(LockResource(again));
        EXPECT_NE(reloaded, nullptr);
        if (reloaded) {
            EXPECT_EQ(std::string(reloaded, size), original);
        }
        EXPECT_EQ(kernel::liveResourceCount(), 1);
        UnlockResource(again);
        EXPECT_EQ(FreeResource(again), FALSE);
        EXPECT_EQ(kernel::liveResourceCount(), 0);
        return 0;
    });
    EXPECT_EQ(status, 0);
}

// ---- Regions past their inline room -------------------------------------------

// The pixels of a 48 x 48 square, as a reference for what a region holds.
constexpr int side = 48;
using Pixels = std::vector<bool>;

Pixels pixelsOf(const geom::Region& region) {
    Pixels p(side * side);
    for (const geom::Rect& r : region.rects())
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) p[size_t(y * side + x)] = true;
    return p;
}

Pixels pixelsOf(const std::vector<geom::Rect>& rects) {
    Pixels p(side * side);
    for (const geom::Rect& r : rects)
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, side); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, side); ++x) p[size_t(y * side + x)] = true;
    return p;
}

enum class Op { Unite, Subtract, Intersect };

// One operation with one rectangle, or with the region of several.
struct RegionStep {
    Op op;
    std::vector<geom::Rect> with;
};

struct RegionCase {
    const char* what;
    std::vector<RegionStep> steps;  // applied to the whole square
    bool comesBack;                 // ends within the inline room

    friend void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.what; }
};

// n one-pixel holes spread over the square.
std::vector<geom::Rect> holes(int n) {
    std::vector<geom::Rect> out;
    for (int i = 0; i < n; ++i) {
        int x = 3 + (i * 7) % 42, y = 3 + (i * 11) % 42;
        out.push_back({x, y, x + 1, y + 1});
    }
    return out;
}

std::vector<RegionStep> each(Op op, const std::vector<geom::Rect>& rects) {
    std::vector<RegionStep> out;
    for (const geom::Rect& r : rects) out.push_back({op, {r}});
    return out;
}

std::vector<RegionStep> join(std::vector<RegionStep> a, const std::vector<RegionStep>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Disjoint horizontal strips, every other row.
std::vector<geom::Rect> strips(int n) {
    std::vector<geom::Rect> out;
    for (int i = 0; i < n; ++i) out.push_back({2, 2 * i, 46, 2 * i + 1});
    return out;
}

const RegionCase regionCases[] = {
    {"HolesSpillThenACornerComesBack", join(each(Op::Subtract, holes(30)), {{Op::Intersect, {{0, 0, 10, 10}}}}), true},
    {"HolesFilledAgain", join(each(Op::Subtract, holes(30)), each(Op::Unite, holes(30))), false},
    {"HolesSubtractedAsOneRegion", {{Op::Subtract, holes(30)}}, false},
    {"StripsKeptThenMostCut", {{Op::Intersect, strips(24)}, {Op::Subtract, {{0, 4, 48, 48}}}}, true},
    {"StripsCrossedByColumns",
     {{Op::Intersect, strips(24)}, {Op::Intersect, {{0, 0, 10, 48}, {20, 0, 30, 48}, {40, 0, 48, 48}}}},
     false},
    {"StripsUnitedOverAColumn",
     join({{Op::Subtract, {{0, 0, 48, 48}}}, {Op::Unite, {{20, 0, 24, 48}}}}, each(Op::Unite, strips(24))), false},
    {"AllCutAway", join(each(Op::Subtract, holes(30)), {{Op::Subtract, {{0, 0, 48, 48}}}}), true},
};

class RegionPastInlineRoom : public ::testing::TestWithParam<RegionCase> {};

TEST_P(RegionPastInlineRoom, HoldsTheSamePixelsAsAPixelSet) {
    const geom::Rect square{0, 0, side, side};
    geom::Region region(square);
    Pixels reference = pixelsOf(std::vector<geom::Rect>{square});
    size_t most = 0;
    for (const RegionStep& step : GetParam().steps) {
        Pixels with = pixelsOf(step.with);
        geom::Region other;
        for (const geom::Rect& r : step.with) other.unite(r);
        bool one = step.with.size() == 1;
        for (size_t i = 0; i < reference.size(); ++i) switch (step.op) {
                case Op::Unite:
                    reference[i] = reference[i] || with[i];
                    break;
                case Op::Subtract:
                    reference[i] = reference[i] && !with[i];
                    break;
                case Op::Intersect:
                    reference[i] = reference[i] && with[i];
                    break;
            }
        switch (step.op) {
            case Op::Unite:
                one ? region.unite(step.with[0]) : region.unite(other);
                break;
            case Op::Subtract:
                one ? region.subtract(step.with[0]) : region.subtract(other);
                break;
            case Op::Intersect:
                one ? region.intersect(step.with[0]) : region.intersect(other);
                break;
        }
        most = std::max(most, region.rects().size());
        ASSERT_EQ(pixelsOf(region), reference);
        // Disjoint and never empty rectangles: their areas add up to the pixels.
        long area = 0;
        for (const geom::Rect& r : region.rects()) {
            ASSERT_FALSE(r.empty());
            area += long(r.width()) * r.height();
        }
        ASSERT_EQ(area, std::count(reference.begin(), reference.end(), true));
        ASSERT_EQ(region.empty(), area == 0);
    }
    EXPECT_GT(most, geom::Region::inlineCapacity) << "the case never left the inline room";
    EXPECT_EQ(region.rects().size() <= geom::Region::inlineCapacity, GetParam().comesBack);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) ASSERT_EQ(region.contains(x, y), reference[size_t(y * side + x)]);

    // A copy is independent of the original, and allocates only for a
    // region that does not fit inline; a move leaves its source empty.
    AllocationCount count;
    geom::Region copy = region;
    long copying = count.stop();
    EXPECT_EQ(copying == 0, GetParam().comesBack);
    copy.subtract(geom::Rect{0, 0, side, 8});
    Pixels cut = reference;
    std::fill_n(cut.begin(), 8 * side, false);
    EXPECT_EQ(pixelsOf(copy), cut);
    EXPECT_EQ(pixelsOf(region), reference);
    geom::Region moved = std::move(copy);
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(pixelsOf(moved), cut);
}

INSTANTIATE_TEST_SUITE_P(Regions, RegionPastInlineRoom, ::testing::ValuesIn(regionCases), ByWhat());

}  // namespace
