// Pointer positions anywhere in the int range, as a host may report them:
// the platform takes them at the screen's edge, so that a box dragged by its
// caption or its frame stops where the pointer meets the edge; and window
// rectangles stay in order whatever a program asks for.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>

#include "tests/platform/test_program.h"

using namespace ptest;

namespace {

struct DragCase {
    const char* what;
    bool byCorner;  // the bottom-right sizing corner, else the caption's middle
    int toX, toY;   // where the pointer is released, as the host gives it
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.what; }

class NonClientEdges : public ::testing::TestWithParam<DragCase> {};

// Where the grabbed point ends: at the pointer, taken within the screen.
TEST_P(NonClientEdges, ADragStopsWhereThePointerMeetsTheScreensEdge) {
    const DragCase& c = GetParam();
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    HWND box = nullptr;
    geom::Rect before, after;
    POINT grab{};
    DLGPROC proc = boxes.proc("box", [&](HWND h, UINT message, WPARAM wParam, LPARAM) -> DWORD {
        if (message == WM_INITDIALOG) box = h;
        if (message == WM_COMMAND && wParam == IDOK) EndDialog(h, IDOK);
        return message == WM_INITDIALOG;
    });
    host.then([&](ScriptedHost& h) {
        std::optional<inspect::Window> w = windowOf(box);
        ASSERT_TRUE(w);
        before = w->rect;
        std::optional<geom::Rect> caption = inspect::caption(w->handle);
        ASSERT_TRUE(caption);
        grab = c.byCorner ? POINT{before.right - 2, before.bottom - 2} : centreOf(*caption);
        h.pointer(host::EventType::MouseMove, grab.x, grab.y);
        h.pointer(host::EventType::MouseDown, grab.x, grab.y);
        h.pointer(host::EventType::MouseMove, c.toX / 2, c.toY / 2);
        h.pointer(host::EventType::MouseMove, c.toX, c.toY);
        h.pointer(host::EventType::MouseUp, c.toX, c.toY);
    });
    host.then([&](ScriptedHost& h) {
        std::optional<inspect::Window> w = windowOf(box);
        ASSERT_TRUE(w);
        after = w->rect;
        h.key(VK_RETURN);
    });
    ASSERT_EQ(runProgram(host, [&](HINSTANCE i) { return DialogBox(i, "EdgeBox", nullptr, proc); }), IDOK);

    const int endX = std::clamp(c.toX, 0, 639), endY = std::clamp(c.toY, 0, 479);
    const int dx = endX - grab.x, dy = endY - grab.y;
    if (c.byCorner) {
        // The corner follows the pointer outwards; inwards the box keeps its
        // smallest size.
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
        if (dx >= 0) EXPECT_EQ(after.right, before.right + dx);
        else
            EXPECT_LT(after.right, before.right);
        if (dy >= 0) EXPECT_EQ(after.bottom, before.bottom + dy);
        else
            EXPECT_LT(after.bottom, before.bottom);
    } else {
        // Moved with the pointer, whose point of the caption is on the screen.
        EXPECT_EQ(after, before.offset(dx, dy));
    }
    EXPECT_LT(after.left, after.right);
    EXPECT_LT(after.top, after.bottom);
}

INSTANTIATE_TEST_SUITE_P(Pointer, NonClientEdges,
                         ::testing::Values(DragCase{"CaptionToIntMax", false, INT_MAX, INT_MAX},
                                           DragCase{"CaptionToIntMin", false, INT_MIN, INT_MIN},
                                           DragCase{"CaptionFarOffTheBottomRight", false, 100000, 100000},
                                           DragCase{"CaptionFarOffTheLeft", false, -100000, 200},
                                           DragCase{"CaptionWithinTheScreen", false, 500, 300},
                                           DragCase{"CornerToIntMax", true, INT_MAX, INT_MAX},
                                           DragCase{"CornerToIntMin", true, INT_MIN, INT_MIN},
                                           DragCase{"CornerWithinTheScreen", true, 600, 400}),
                         ByWhat());

// Positions and sizes a program passes, however large: the box's rectangle
// stays in order and within 16-bit coordinates, and a click still finds it.
TEST(WindowRectangles, ExtremePositionsAndSizesKeepTheSidesInOrder) {
    struct Case {
        int x, y, width, height;
    };
    const Case cases[] = {
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {0, 0, INT_MIN, INT_MIN},
        {-40000, -40000, 100000, 100000},
        {100, 100, -5, -5},
        {20, 20, 200, 100},
    };
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    HWND box = nullptr;
    DLGPROC proc = boxes.proc("box", [&](HWND h, UINT message, WPARAM wParam, LPARAM) -> DWORD {
        if (message == WM_INITDIALOG) box = h;
        if (message == WM_COMMAND && wParam == IDCANCEL) EndDialog(h, IDCANCEL);
        return message == WM_INITDIALOG;
    });
    for (const Case& c : cases)
        host.then([&, c](ScriptedHost& h) {
            SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height);
            MoveWindow(box, c.x, c.y, c.width, c.height, TRUE);
            RECT r{};
            GetWindowRect(box, &r);
            EXPECT_LE(r.left, r.right);
            EXPECT_LE(r.top, r.bottom);
            for (int v : {r.left, r.top, r.right, r.bottom}) {
                EXPECT_GE(v, -32768);
                EXPECT_LE(v, 32767);
            }
            // Clicks all over the screen reach whatever of the box is on it.
            for (int y : {0, 240, 479})
                for (int x : {0, 320, 639}) h.click(x, y);
        });
    host.then([](ScriptedHost& h) { h.key(VK_ESCAPE); });
    EXPECT_EQ(runProgram(host, [&](HINSTANCE i) { return DialogBox(i, "EdgeBox", nullptr, proc); }), IDCANCEL);
}

// Rectangle arithmetic at the ends of the int range stops there.
TEST(RectArithmetic, StopsAtTheEndsOfTheIntRange) {
    struct Case {
        geom::Rect got, want;
    };
    const Case cases[] = {
        {geom::Rect{0, 0, 10, 10}.offset(INT_MAX, INT_MAX), {INT_MAX, INT_MAX, INT_MAX, INT_MAX}},
        {geom::Rect{-10, -10, 0, 0}.offset(INT_MIN, INT_MIN), {INT_MIN, INT_MIN, INT_MIN, INT_MIN}},
        {geom::Rect{INT_MIN, 0, INT_MAX, 1}.inflate(5, 0), {INT_MIN, 0, INT_MAX, 1}},
        {geom::Rect::ofSize(INT_MAX - 1, 0, 100, 100), {INT_MAX - 1, 0, INT_MAX, 100}},
        {geom::Rect::ofSize(5, 5, -3, -3), {5, 5, 5, 5}},
        {geom::Rect{1, 2, 3, 4}.offset(10, 20), {11, 22, 13, 24}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
    EXPECT_EQ((geom::Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}.width()), INT_MAX);
    EXPECT_EQ((geom::Rect{INT_MAX, 0, INT_MIN, 0}.width()), INT_MIN);
    EXPECT_EQ((geom::Rect{0, 0, 640, 480}.height()), 480);
}

}  // namespace
