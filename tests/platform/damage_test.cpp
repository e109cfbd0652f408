// The damage the platform hands its host with each frame: every pixel that
// changed since the frame before lies inside it, whatever drew it (a box's
// paint, its frame, a menu, a window moved or sized, an outline, a scroll
// bar), and a small change damages a small part of the screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/platform/fixture_ids.h"
#include "tests/platform/test_program.h"

using namespace ptest;

namespace {

// The third flag is the Alt key.
constexpr Held alt{false, false, true};

// The active box's control, on the screen.
geom::Rect controlRect(int id) {
    // Looks the control up afresh at each call, since a scene may have moved the box. When it is
    // missing, the failure is recorded and an empty rectangle returned, so the calling step
    // carries on.
    std::optional<inspect::Window> active = inspect::activeWindow();
    if (active)
        for (const inspect::Control& c : active->controls)
            if (c.id == id) return c.rect;
    ADD_FAILURE() << "no control " << id << " in the active box";
    return {};
}

geom::Rect activeRect() {
    std::optional<inspect::Window> active = inspect::activeWindow();
    if (!active) ADD_FAILURE() << "no active box";
    return active ? active->rect : geom::Rect{};
}

// A point to grab the box by, in screen coordinates. Without an active box or a caption it records
// a failure and gives (0, 0).
POINT captionCentre() {
    std::optional<inspect::Window> active = inspect::activeWindow();
    std::optional<geom::Rect> caption = active ? inspect::caption(active->handle) : std::nullopt;
    if (!caption) ADD_FAILURE() << "the active box has no caption";
    return caption ? centreOf(*caption) : POINT{0, 0};
}

// Matches the text with its ampersand, as in "&File". Unlike the helpers above it records no
// failure, so the caller has to check the result.
std::optional<inspect::MenuItemPlace> barItem(const std::string& text) {
    std::optional<inspect::Window> active = inspect::activeWindow();
    if (active)
        for (const inspect::MenuItemPlace& item : inspect::menuBar(active->handle))
            if (item.text == text) return item;
    return std::nullopt;
}

// The mouse over (or clicking) a title of the bar or an item of the open popup.
ScriptedHost::Step mouseOn(std::string text, bool click) {
    // The step runs long after mouseOn has returned, so it keeps copies of the text and the flag.
    // The places are read when it runs, because a popup's items can be found only while it is
    // open.
    return [=](ScriptedHost& h) {
        std::optional<inspect::Window> active = inspect::activeWindow();
        ASSERT_TRUE(active);
        std::vector<inspect::MenuItemPlace> places = inspect::menuBar(active->handle);
        // The bar's titles come first, so a title wins over a popup item with the same text.
        for (const inspect::MenuItemPlace& item : inspect::openMenu()) places.push_back(item);
        for (const inspect::MenuItemPlace& place : places)
            if (place.text == text) {
                const POINT c = centreOf(place.rect);
                // A click presses a title or item; a plain move only takes the mouse over it, as
                // when the highlight follows the mouse through an open menu.
                if (click) h.click(c.x, c.y);
                else
                    h.move(c.x, c.y);
                return;
            }
        ADD_FAILURE() << "no title or item " << text << " on the screen";
    };
}

// The damage is kept in tiles of 16 pixels, so it may reach this far past
// what was drawn.
constexpr int kTileSlack = 15;

// Edges may coincide, so a rectangle holds itself.
bool holds(const geom::Rect& outer, const geom::Rect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// Asks the box to draw on the screen outside any paint: text without its
// background, a pixel, a slanted line, an inverted patch and a blit.
constexpr UINT kDrawOnScreen = WM_USER + 100;

void drawOnScreen() {
    // A DC for the whole screen: the coordinates below are screen positions and do not depend on
    // where the box stands.
    HDC dc = GetDC(nullptr);
    // Without this the text would fill its whole cell; now just the strokes of the letters change
    // pixels.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 0, 0));
    TextOut(dc, 420, 300, "Ink only", 8);
    SetPixel(dc, 600, 20, RGB(0, 255, 0));
    MoveTo(dc, 500, 100);
    // The slanted line changes scattered pixels over an area of 60 by 80, not one solid rectangle.
    LineTo(dc, 560, 180);
    // Inverting changes the patch whatever colours lie under it, so this part cannot pass by
    // drawing what was already there.
    PatBlt(dc, 30, 400, 50, 20, 0x00550009);  // DSTINVERT
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 16, 16);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // A new bitmap's contents are not defined, so it is filled before it is copied to the screen.
    PatBlt(memory, 0, 0, 16, 16, 0x00FF0062);  // WHITENESS
    BitBlt(dc, 300, 420, 16, 16, memory, 0, 0, SRCCOPY);
    // The bitmap has to be out of the DC before it is deleted, and the DC is deleted after that.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, dc);
}

// A box whose list, if it has one, holds more entries than it shows, which
// draws on the screen when asked, and ends on OK or Cancel.
DLGPROC endingProc(Boxes& boxes) {
    // Shared by both tests. The handler captures nothing, so it does not depend on the caller's
    // locals while the box runs.
    return boxes.proc("box", [](HWND h, UINT message, WPARAM wParam, LPARAM) -> DWORD {
        if (message == kDrawOnScreen) {
            drawOnScreen();
            return TRUE;
        }
        if (message == WM_INITDIALOG) {
            static const char* const entries[] = {"one",   "two",  "three", "four",   "five",   "six",      "seven",
                                                  "eight", "nine", "ten",   "eleven", "twelve", "thirteen", "fourteen"};
            // Boxes without a list skip the filling, which lets one procedure serve all the
            // scenes.
            if (GetDlgItem(h, IDC_LIST))
                for (const char* e : entries) SendDlgItemMessage(h, IDC_LIST, LB_ADDSTRING, 0, LPARAM(e));
            return TRUE;
        }
        if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
            // The button's id becomes the result of DialogBox, so Escape, which arrives as
            // IDCANCEL, gives the value the scenes check for.
            EndDialog(h, int(wParam));
            return TRUE;
        }
        return FALSE;
    });
}

// One case of the test below: the name it is reported under, the dialog template to open, and the
// steps to play in it, in order.
struct Scene {
    const char* what;
    const char* box;
    std::vector<ScriptedHost::Step> steps;
};

// Makes the test framework print a scene by its name rather than as raw bytes.
void PrintTo(const Scene& c, std::ostream* os) { *os << c.what; }

class Damage : public ::testing::TestWithParam<Scene> {};

// Plays a scene between two fixed steps: one that checks the opening frame and clears the audit,
// and one that closes the box. The host's audit gathers the pixels that changed and those that
// changed outside the damage, and the totals are checked after the program has ended.
TEST_P(Damage, CoversEveryPixelThatChanged) {
    const Scene& c = GetParam();
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    DLGPROC proc = endingProc(boxes);
    // Needed because an Escape inside a scene could end the box too early with the same IDCANCEL,
    // and the result alone would not show that steps were left out.
    bool lastStep = false;
    host.then([](ScriptedHost& h) {
        EXPECT_EQ(h.audit().undamaged, 0) << "the first frame is not damaged whole";
        // Clears the counts of the opening frame, so that the changes counted later come from the
        // scene.
        h.resetAudit();
    });
    for (const ScriptedHost::Step& step : c.steps) host.then(step);
    host.then([&](ScriptedHost& h) {
        lastStep = true;
        h.key(VK_ESCAPE);
    });
    EXPECT_EQ(runProgram(host, [&](HINSTANCE i) { return DialogBox(i, c.box, nullptr, proc); }), IDCANCEL);

    EXPECT_TRUE(lastStep) << "the box ended before the scene did";
    // With no changes at all the next check would pass without testing anything.
    EXPECT_GT(host.audit().changed, 0) << "the scene changed nothing on the screen";
    EXPECT_EQ(host.audit().undamaged, 0) << "first at (" << host.audit().firstUndamaged.x << ", "
                                         << host.audit().firstUndamaged.y << ")";
}

// Positions are worked out inside the steps, since no box exists when this list is built. In the
// first scene "&Paste" is looked up in the popup open at that moment, so that step fails unless
// moving onto "&Edit" has brought up the popup holding it.
INSTANTIATE_TEST_SUITE_P(Scenes, Damage,
                         ::testing::Values(Scene{"AMenuOpensAndClosesByTheMouse",
                                                 "MenuBox",
                                                 {
                                                     mouseOn("&File", true),
                                                     mouseOn("&Open", false),
                                                     mouseOn("&Edit", false),
                                                     mouseOn("&Paste", false),
                                                     mouseOn("&Edit", true),
                                                 }},
                                           Scene{"AMenuOpensByTheKeyboardAndItsHighlightMoves",
                                                 "MenuBox",
                                                 {
                                                     [](ScriptedHost& h) { h.key('F', alt); },
                                                     [](ScriptedHost& h) { h.key(VK_DOWN); },
                                                     [](ScriptedHost& h) { h.key(VK_RIGHT); },
                                                     [](ScriptedHost& h) { h.key(VK_ESCAPE); },
                                                     [](ScriptedHost& h) { h.key(VK_ESCAPE); },
                                                 }},
                                           Scene{"TheSystemMenuOpensFromItsBox",
                                                 "SysBox",
                                                 {
                                                     [](ScriptedHost& h) {
                                                         std::optional<inspect::Window> active =
                                                             inspect::activeWindow();
                                                         ASSERT_TRUE(active);
                                                         std::optional<geom::Rect> box =
                                                             inspect::systemMenuBox(active->handle);
                                                         ASSERT_TRUE(box);
                                                         // Clicks the box the platform reports, so the scene
                                                         // does not depend on the caption's measurements.
                                                         h.click(*box);
                                                     },
                                                     [](ScriptedHost& h) { h.key(VK_ESCAPE); },
                                                 }},
                                           Scene{"TheBoxMovesByItsCaption",
                                                 "MenuBox",
                                                 {
                                                     [](ScriptedHost& h) {
                                                         const POINT at = captionCentre();
                                                         h.drag(at.x, at.y, at.x + 150, at.y + 90);
                                                     },
                                                     [](ScriptedHost& h) {
                                                         // Measured again, because the first drag has moved
                                                         // the caption. The way back is shorter than the way
                                                         // out, so the box does not return to where it began.
                                                         const POINT at = captionCentre();
                                                         h.drag(at.x, at.y, at.x - 120, at.y - 30);
                                                     },
                                                 }},
                                           Scene{"TheBoxMovesByTheKeyboardWithItsOutline",
                                                 "MenuBox",
                                                 {
                                                     [](ScriptedHost& h) { h.key(VK_SPACE, alt); },
                                                     [](ScriptedHost& h) { h.key('M'); },
                                                     [](ScriptedHost& h) { h.key(VK_RIGHT); },
                                                     [](ScriptedHost& h) { h.key(VK_DOWN); },
                                                     [](ScriptedHost& h) { h.key(VK_RETURN); },
                                                 }},
                                           Scene{"TheBoxGrowsAndShrinksByItsCorner",
                                                 "EdgeBox",
                                                 {
                                                     [](ScriptedHost& h) {
                                                         const geom::Rect r = activeRect();
                                                         // Starts two pixels inside the corner, to land on
                                                         // the sizing frame. From right - 2 to right + 100
                                                         // the mouse travels 102 pixels across, and 62 down.
                                                         h.drag(r.right - 2, r.bottom - 2, r.right + 100,
                                                                r.bottom + 60);
                                                     },
                                                     [](ScriptedHost& h) {
                                                         // Read after the box has grown, so the second drag
                                                         // takes hold of the new corner.
                                                         const geom::Rect r = activeRect();
                                                         h.drag(r.right - 2, r.bottom - 2, r.right - 80, r.bottom - 40);
                                                     },
                                                 }},
                                           Scene{"TypingAndSelectingInAField",
                                                 "MenuBox",
                                                 {
                                                     [](ScriptedHost& h) { h.type("4711 and more"); },
                                                     [](ScriptedHost& h) {
                                                         // Home with the first flag held selects back to the
                                                         // start of the field, so the Delete in the next step
                                                         // removes the text as one selection.
                                                         h.key(VK_HOME, Held{true, false, false});
                                                     },
                                                     [](ScriptedHost& h) { h.key(VK_DELETE); },
                                                 }},
                                           Scene{"TheProgramDrawsOnTheScreen",
                                                 "Bare",
                                                 {
                                                     [](ScriptedHost& h) {
                                                         // PostMessage only queues the request and returns
                                                         // before the box has drawn, so the host is left to
                                                         // settle before the step ends.
                                                         PostMessage(GetActiveWindow(), kDrawOnScreen, 0, 0);
                                                         h.settle();
                                                     },
                                                 }},
                                           Scene{"AListScrollsAndTheFocusMoves",
                                                 "PaintBox",
                                                 {
                                                     [](ScriptedHost& h) { h.click(controlRect(IDC_LIST)); },
                                                     [](ScriptedHost& h) {
                                                         // The list has fourteen entries, more than it shows,
                                                         // so ten presses take the selection past the visible
                                                         // rows and make it scroll.
                                                         for (int i = 0; i < 10; ++i) h.key(VK_DOWN);
                                                     },
                                                     [](ScriptedHost& h) { h.key(VK_TAB); },
                                                     [](ScriptedHost& h) { h.key(VK_SPACE); },
                                                 }}),
                         ByWhat());

// A small change is sent as a small part of the screen, not the whole.
TEST(DamageBounds, ASmallChangeDamagesOnlyWhereItDrew) {
    // Works in pairs: one step clears the audit and makes a single small change, and the next
    // reads the bounds of the damage it caused. The steps share the rectangles declared here,
    // which therefore have to outlive the run.
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    DLGPROC proc = endingProc(boxes);
    geom::Rect field, popup, fileItem;
    host.then([](ScriptedHost& h) {
        // Drops the opening frame, which is damaged whole and would stretch the bounds over the
        // entire screen.
        h.resetAudit();
        h.type("7");
    });
    host.then([&](ScriptedHost& h) {
        field = controlRect(IDC_EDIT);
        // Makes sure the key did change the screen, so the bounds checked next belong to real
        // drawing.
        EXPECT_GT(h.audit().changed, 0);
        // Widened by the tile slack: a change starting at x = 111 damages the tile from 96 on, 15
        // pixels further left.
        EXPECT_TRUE(holds(field.inflate(kTileSlack, kTileSlack), h.audit().damageBounds))
            << "typing damaged outside the field";
        std::optional<inspect::MenuItemPlace> file = barItem("&File");
        ASSERT_TRUE(file);
        // Kept for the next step, which needs the title's place to work out where the menu may
        // draw.
        fileItem = file->rect;
        // Cleared again before the key, so the typed digit does not count towards the menu's
        // damage.
        h.resetAudit();
        h.key('F', alt);
    });
    host.then([&](ScriptedHost& h) {
        // Stops the step here when no menu opened, since the next line takes the first item.
        ASSERT_FALSE(inspect::openMenu().empty());
        // Starts as the first item's rectangle and grows only to the right and down, which relies
        // on the items running downwards from a common left edge.
        popup = inspect::openMenu()[0].rect;
        for (const inspect::MenuItemPlace& item : inspect::openMenu()) {
            popup.bottom = std::max(popup.bottom, item.rect.bottom);
            popup.right = std::max(popup.right, item.rect.right);
        }
        // The popup's frame lies a few pixels around its items.
        const geom::Rect around = popup.inflate(4, 4);
        // Taken before the Escape below, whose own redrawing would be added to it.
        const geom::Rect bounds = h.audit().damageBounds;
        // The bar is drawn again across the box, its item highlighted.
        const geom::Rect box = activeRect();
        // As wide as the box and popup together, but no taller than from the title to the popup's
        // end, so a redraw of the box below the popup still fails.
        const geom::Rect allowed{std::min(around.left, box.left), std::min(around.top, fileItem.top),
                                 std::max(around.right, box.right), std::max(around.bottom, fileItem.bottom)};
        EXPECT_TRUE(holds(allowed.inflate(kTileSlack, kTileSlack), bounds))
            << "opening the menu damaged " << bounds.left << "," << bounds.top << " to " << bounds.right << ","
            << bounds.bottom;
        h.key(VK_ESCAPE);
    });
    // One Escape to a step: the one before closes the popup, this one leaves the menu bar, and the
    // last ends the box.
    host.then([](ScriptedHost& h) { h.key(VK_ESCAPE); });
    host.then([](ScriptedHost& h) { h.key(VK_ESCAPE); });
    runProgram(host, [&](HINSTANCE i) { return DialogBox(i, "MenuBox", nullptr, proc); });
    // Counts from the last reset on, so it covers the menu's opening and closing but not the
    // typing.
    EXPECT_EQ(host.audit().undamaged, 0);
}

}  // namespace
