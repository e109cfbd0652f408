// The standard vertical scroll bar: when a list shows it, what its arrows,
// page areas and thumb do to the list, the WM_VSCROLL codes a press and a
// drag send, and the repeat while a part is held.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/gdi/framebuffer.h"
#include "tests/listbox/fixture_ids.h"
#include "tests/listbox/list_program.h"
#include "tests/platform/scripted_host.h"

using namespace lbtest;
using ptest::ScriptedHost;

namespace {

constexpr gdi::Pixel black = gdi::rgbPixel(0, 0, 0);
constexpr gdi::Pixel white = gdi::rgbPixel(255, 255, 255);
constexpr gdi::Pixel face = gdi::rgbPixel(192, 192, 192);
constexpr gdi::Pixel shadow = gdi::rgbPixel(128, 128, 128);

// Where the parts of a window's bar are on the screen, as Windows 3.1 lays
// it out: 17 pixels wide inside the border, arrows 17 rows high with the
// black line that ends them, a thumb face of 16 rows between black lines.
struct Bar {
    // In screen pixels, with the right and bottom edges excluded. The leftmost column is the black
    // line between the window's contents and the bar.
    geom::Rect r;

    // frameTop: the rows above the bar (the border, and a caption).
    explicit Bar(HWND w, int frameTop = 1) {
        // The window rectangle includes the border, so one pixel is taken off at the right and at
        // the bottom. The bar itself is the 17 columns before that.
        geom::Rect wr = windowRect(w);
        r = {wr.right - 1 - 17, wr.top + frameTop, wr.right - 1, wr.bottom - 1};
    }
    int x() const { return r.left + 9; }
    POINT upArrow() const { return {x(), r.top + 8}; }
    POINT downArrow() const { return {x(), r.bottom - 8}; }
    int trackTop() const { return r.top + 17; }
    int trackBottom() const { return r.bottom - 17; }
    // Spreads the positions over the rows the face can travel and rounds to the nearest row, so
    // max must not be 0. In List the bar is 112 rows, the track 112 - 34 = 78 and the span 78 - 16
    // = 62. Position 5 of 13 gives (62 * 5 * 2 + 13) / 26 = 24, where plain division would give
    // 23, and position 13 gives 62, with the face ending at the track's end.
    int thumbTop(int pos, int max) const {
        int span = trackBottom() - trackTop() - 16;
        return trackTop() + (span * pos * 2 + max) / (2 * max);
    }
    // Eight rows into the 16-row face, so a press lands on the thumb and not on the lines around
    // it.
    POINT thumb(int pos, int max) const { return {x(), thumbTop(pos, max) + 8}; }
};

int topOf(HWND list) { return int(SendMessage(list, LB_GETTOPINDEX, 0, 0)); }
// The style bit follows the bar: it is set while the bar shows and clear while it is hidden, which
// the first test below checks against the pixels.
bool hasBar(HWND w) { return (GetWindowLong(w, GWL_STYLE) & WS_VSCROLL) != 0; }
int clientWidth(HWND w) {
    RECT r{};
    GetClientRect(w, &r);
    return r.right;
}
std::pair<int, int> rangeOf(HWND w) {
    // Starts from values that none of the expected ranges contain, so a call that fills in nothing
    // is noticed.
    int lo = -1, hi = -1;
    GetScrollRange(w, SB_VERT, &lo, &hi);
    return {lo, hi};
}

// The limit is the number of whole entries shown. Loose fits five and a quarter, so a sixth entry
// already brings the bar, and List needs an eighth. The range then ends at the count less the
// whole entries: 6 - 5 and 8 - 7 are both 1.
TEST(ScrollBar, ShowsOnlyWhileTheListIsLongerThanTheBox) {
    ScriptedHost host;
    Box box;
    // Loose shows 5 whole entries and a part; List shows 7.
    box.fill = [](HWND dlg) {
        addItems(GetDlgItem(dlg, IDC_LOOSE), 5);
        addItems(GetDlgItem(dlg, IDC_LIST), 7);
    };
    HWND loose = nullptr, list = nullptr;
    host.then([&](ScriptedHost& h) {
            loose = box.item(IDC_LOOSE);
            list = box.item(IDC_LIST);
            for (HWND w : {loose, list}) {
                EXPECT_FALSE(hasBar(w));
                EXPECT_EQ(clientWidth(w), 198);
                EXPECT_EQ(rangeOf(w), (std::pair{0, 0}));
                // Without a bar this spot, where the up arrow would be, belongs to the list and
                // has the window colour.
                EXPECT_EQ(h.pixel(Bar(w).r.left + 3, Bar(w).r.top + 3), white);
            }
            addItems(loose, 1);
            addItems(list, 1);
            for (HWND w : {loose, list}) {
                EXPECT_TRUE(hasBar(w));
                // The bar takes its 17 columns from the client area, and the list gets them back
                // when the bar goes.
                EXPECT_EQ(clientWidth(w), 198 - 17);
                EXPECT_EQ(rangeOf(w), (std::pair{0, 1}));
            }
        })
        .then([&](ScriptedHost& h) {
            for (HWND w : {loose, list}) {
                Bar bar(w);
                EXPECT_EQ(h.pixel(bar.r.left + 3, bar.r.top + 3), face);
                EXPECT_EQ(h.pixel(bar.r.left, bar.r.top + 30), black) << "the line between list and bar";
            }
            // Back to five entries, so the style and the width must change at once. The pixels are
            // read in the next step, after the repaint.
            SendMessage(loose, LB_DELETESTRING, 0, 0);
            EXPECT_FALSE(hasBar(loose));
            EXPECT_EQ(clientWidth(loose), 198);
        })
        .then([&](ScriptedHost& h) {
            EXPECT_EQ(h.pixel(Bar(loose).r.left + 3, Bar(loose).r.top + 3), white);
            h.key(VK_ESCAPE);
        });
    EXPECT_EQ(runBox(host, "Lists", box), IDCANCEL);
}

// One list goes through the actions in order, so each expected top builds on the one before. Each
// action takes two steps, one that sends the input and one that looks at the result.
TEST(ScrollBar, ArrowsPagesAndTheThumbMoveTheList) {
    // 20 entries, 7 shown: the tops run from 0 to 13, a page is 7.
    struct Action {
        const char* what;
        // Receives the top before the action, which a drag needs to find the thumb.
        std::function<void(ScriptedHost&, const Bar&, int top)> act;
        int top;
    };
    // Takes a pointer to the member function because the bar's place is not known until the step
    // runs, and then asks that Bar for the point.
    auto click = [](POINT (Bar::*part)() const) {
        return [part](ScriptedHost& h, const Bar& b, int) { h.click((b.*part)()); };
    };
    // Presses the middle of the thumb, goes halfway, then to the target row, and lets go there.
    // The sideways position stays the same, so the mouse leaves the bar at its ends only.
    auto drag = [](int toY) {
        return [toY](ScriptedHost& h, const Bar& b, int top) {
            POINT from = b.thumb(top, 13);
            h.move(from);
            h.down(from);
            h.move({from.x, (from.y + toY) / 2});
            h.move({from.x, toY});
            h.up({from.x, toY});
        };
    };
    // From top 1 a page down gives 8. The next would give 15 and stops at 13, the last top, and a
    // page up from there gives 6. Rows 470 and 5 lie beyond the two ends of the bar, so these
    // drags must stop at 13 and 0.
    const std::vector<Action> actions{
        {"down arrow", click(&Bar::downArrow), 1},
        {"down arrow again", click(&Bar::downArrow), 2},
        {"up arrow", click(&Bar::upArrow), 1},
        {"below the thumb", [](ScriptedHost& h, const Bar& b, int) { h.click(b.x(), b.trackBottom() - 3); }, 8},
        {"below the thumb again", [](ScriptedHost& h, const Bar& b, int) { h.click(b.x(), b.trackBottom() - 3); }, 13},
        {"down arrow at the end", click(&Bar::downArrow), 13},
        {"above the thumb", [](ScriptedHost& h, const Bar& b, int) { h.click(b.x(), b.trackTop() + 2); }, 6},
        {"thumb dragged past the bottom", drag(470), 13},
        {"thumb dragged to the middle",
         [drag](ScriptedHost& h, const Bar& b, int top) { drag(b.thumb(7, 13).y)(h, b, top); }, 7},
        {"thumb dragged past the top", drag(5), 0},
    };
    ScriptedHost host;
    Box box;
    box.fill = [](HWND dlg) { addItems(GetDlgItem(dlg, IDC_LIST), 20); };
    int expected = 0;
    // The steps run later, inside runBox. Each a refers to an element of actions, which is still
    // alive then, so capturing by reference is enough.
    for (const Action& a : actions)
        host.then([&](ScriptedHost& h) {
                HWND list = box.item(IDC_LIST);
                SCOPED_TRACE(a.what);
                a.act(h, Bar(list), topOf(list));
                expected = a.top;
            })
            .then([&](ScriptedHost&) {
                HWND list = box.item(IDC_LIST);
                SCOPED_TRACE(a.what);
                EXPECT_EQ(topOf(list), expected);
                // The list's top and the bar's position are kept in two places, and this checks
                // that they moved together.
                EXPECT_EQ(GetScrollPos(list, SB_VERT), expected);
            });
    host.then([&](ScriptedHost& h) { h.key(VK_ESCAPE); });
    EXPECT_EQ(runBox(host, "Lists", box), IDCANCEL);
}

TEST(ScrollBar, TheThumbIsDrawnWhereThePositionSays) {
    ScriptedHost host;
    Box box;
    box.fill = [](HWND dlg) { addItems(GetDlgItem(dlg, IDC_LIST), 20); };
    const std::vector<int> tops{0, 5, 13};
    // Here top is a copy that ends with each turn of the loop, so the steps must capture it by
    // value.
    for (int top : tops)
        host.then([&, top](ScriptedHost& h) {
                SendMessage(box.item(IDC_LIST), LB_SETTOPINDEX, WPARAM(top), 0);
                h.move({639, 479});
            })
            .then([&, top](ScriptedHost& h) {
                SCOPED_TRACE(top);
                Bar bar(box.item(IDC_LIST));
                // The thumb starts 0, 24 and 62 rows into the 78-row track for the tops 0, 5 and
                // 13.
                int y = bar.thumbTop(top, 13);
                // At position 0 this row lies just above the track and is the black line that ends
                // the up arrow.
                EXPECT_EQ(h.pixel(bar.x(), y - 1), black);
                EXPECT_EQ(h.pixel(bar.x() - 6, y + 8), face);
                // At position 13 this is row 62 + 16 = 78, the first one past the track, which is
                // the black line of the down arrow.
                EXPECT_EQ(h.pixel(bar.x(), y + 16), black);
                // The track shows above and below the thumb, without black lines.
                if (y - 2 >= bar.trackTop()) {
                    // Not reached at position 0, where two rows up would already be in the arrow.
                    EXPECT_EQ(h.pixel(bar.x(), y - 2), face);
                }
                if (y + 17 < bar.trackBottom()) {
                    // Not reached at position 13, where row 62 + 17 = 79 is already in the down
                    // arrow.
                    EXPECT_EQ(h.pixel(bar.x(), y + 17), face);
                }
            });
    host.then([&](ScriptedHost& h) { h.key(VK_ESCAPE); });
    EXPECT_EQ(runBox(host, "Lists", box), IDCANCEL);
}

// The Scrolled box has a bar of its own, range 0 to 10, and moves its thumb
// as a program does when WM_VSCROLL arrives.
struct ScrolledBox {
    Box box;
    std::vector<std::tuple<int, int, int>> heard;  // (code, LOWORD, HIWORD of lParam)

    // The handler keeps a pointer to this object, so a ScrolledBox must stay where it was made; a
    // copy's handler would still write to the original.
    ScrolledBox() {
        box.handler = [this](HWND h, UINT message, WPARAM wParam, LPARAM lParam) -> DWORD {
            // The answer stays FALSE for this message, so boxProc still stores the window's
            // handle, which the tests need to find the bar.
            if (message == WM_INITDIALOG) SetScrollRange(h, SB_VERT, 0, 10, FALSE);
            if (message != WM_VSCROLL) return FALSE;
            heard.emplace_back(int(wParam), int(LOWORD(lParam)), int(HIWORD(lParam)));
            // The bar itself holds the position, so there is no second copy to keep in step.
            int pos = GetScrollPos(h, SB_VERT);
            switch (wParam) {
                case SB_LINEUP:
                    // Can go below 0 or, in the other cases, above 10. SetScrollPos keeps the
                    // position within the range, so the up arrow at 0 asks for -1 and the test
                    // still finds 0.
                    --pos;
                    break;
                case SB_LINEDOWN:
                    ++pos;
                    break;
                case SB_PAGEUP:
                    pos -= 3;
                    break;
                case SB_PAGEDOWN:
                    pos += 3;
                    break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION:
                    // For the two thumb codes the low word of lParam is the new position; for the
                    // others it is 0.
                    pos = LOWORD(lParam);
                    break;
                // SB_ENDSCROLL comes here and sets the position the bar already has.
                default:
                    break;
            }
            SetScrollPos(h, SB_VERT, pos, TRUE);
            return TRUE;
        };
    }
};

// The cases share one box and run in order: 0 goes to 1 by a line, to 4 by a page of 3, back to 1,
// then to 0, and stays there.
TEST(ScrollBar, APressSendsItsCodeOnceAndThenEndScroll) {
    struct Case {
        const char* what;
        std::function<POINT(const Bar&)> where;
        int code, pos;
    };
    const std::vector<Case> cases{
        {"down arrow", [](const Bar& b) { return b.downArrow(); }, SB_LINEDOWN, 1},
        {"below the thumb",
         [](const Bar& b) {
             return POINT{b.x(), b.trackBottom() - 3};
         },
         SB_PAGEDOWN, 4},
        {"above the thumb",
         [](const Bar& b) {
             return POINT{b.x(), b.trackTop() + 1};
         },
         SB_PAGEUP, 1},
        {"up arrow", [](const Bar& b) { return b.upArrow(); }, SB_LINEUP, 0},
        {"up arrow at the top", [](const Bar& b) { return b.upArrow(); }, SB_LINEUP, 0},
    };
    ScriptedHost host;
    ScrolledBox s;
    for (const Case& c : cases)
        host.then([&](ScriptedHost& h) {
                // Forgets what the previous case sent, so the comparison below covers one press.
                s.heard.clear();
                // The 20 rows above this bar are the box's border and caption, where a list has a
                // border of one row.
                h.click(c.where(Bar(s.box.hwnd, 20)));
            })
            .then([&](ScriptedHost&) {
                SCOPED_TRACE(c.what);
                // Compares the whole record, so a repeat sent during a short click would fail as
                // well.
                EXPECT_EQ(s.heard, (std::vector<std::tuple<int, int, int>>{{c.code, 0, 0}, {SB_ENDSCROLL, 0, 0}}));
                EXPECT_EQ(GetScrollPos(s.box.hwnd, SB_VERT), c.pos);
            });
    host.then([&](ScriptedHost& h) {
        // The bar takes its width from the box's client area.
        EXPECT_EQ(clientWidth(s.box.hwnd), 240 - 17);
        h.key(VK_ESCAPE);
    });
    EXPECT_EQ(runBox(host, "Scrolled", s.box), IDCANCEL);
}

// The messages are read from the end: the last must be SB_ENDSCROLL, the one before it
// SB_THUMBPOSITION, and the rest SB_THUMBTRACK. How many track messages come is left open.
TEST(ScrollBar, DraggingTheThumbTracksAndEndsWhereItIsLetGo) {
    ScriptedHost host;
    ScrolledBox s;
    host.then([&](ScriptedHost& h) {
            Bar bar(s.box.hwnd, 20);
            POINT from = bar.thumb(0, 10), to = bar.thumb(6, 10);
            h.move(from);
            h.down(from);
            // Multiplying before dividing makes the fourth move land exactly on the target. The
            // moves stand for about 1.5, 3, 4.5 and 6 of the ten positions.
            for (int i = 1; i <= 4; ++i) h.move({from.x, from.y + (to.y - from.y) * i / 4});
            h.up(to);
        })
        .then([&](ScriptedHost& h) {
            // One track message, the final position and the end are the least a drag can send, and
            // the indexes below rely on there being that many.
            ASSERT_GE(s.heard.size(), 3u);
            auto [lastCode, lastPos, lastHigh] = s.heard.back();
            EXPECT_EQ(lastCode, SB_ENDSCROLL);
            auto [posCode, finalPos, posHigh] = s.heard[s.heard.size() - 2];
            EXPECT_EQ(posCode, SB_THUMBPOSITION);
            EXPECT_EQ(finalPos, 6);
            // The drag starts at position 0, so a track message that repeats 0 would fail too.
            int previous = 0;
            // Leaves out the last two messages, which were checked above.
            for (size_t i = 0; i + 2 < s.heard.size(); ++i) {
                auto [code, pos, high] = s.heard[i];
                EXPECT_EQ(code, SB_THUMBTRACK);
                EXPECT_GT(pos, previous) << "a track message for each new position only";
                EXPECT_EQ(high, 0);
                previous = pos;
            }
            // The last track message must already give the position where the thumb is let go.
            EXPECT_EQ(previous, 6);
            EXPECT_EQ(GetScrollPos(s.box.hwnd, SB_VERT), 6);
            h.key(VK_ESCAPE);
        });
    EXPECT_EQ(runBox(host, "Scrolled", s.box), IDCANCEL);
}

// With 100 entries the tops run to 93, which leaves the list room to move on during the later
// steps. The button goes down once and stays down while the mouse leaves the arrow and returns, so
// the steps depend on their order.
TEST(ScrollBar, AHeldArrowRepeatsWhileTheMouseStaysOnIt) {
    ScriptedHost host;
    Box box;
    box.fill = [](HWND dlg) { addItems(GetDlgItem(dlg, IDC_LIST), 100); };
    HWND list = nullptr;
    // The tops at the end of one hold and after the release, kept here because later steps compare
    // with them.
    int held = 0, released = 0;
    auto arrowLooksPressed = [&](ScriptedHost& h) {
        Bar bar(list);
        // The face's top-left pixel: highlight when raised, shadow when pressed in.
        return h.pixel(bar.r.left + 1, bar.r.bottom - 16) == shadow;
    };
    host.then([&](ScriptedHost& h) {
            list = box.item(IDC_LIST);
            h.move(Bar(list).downArrow());
            h.down(Bar(list).downArrow());
        })
        .then([&](ScriptedHost& h) {
            EXPECT_EQ(topOf(list), 1) << "once at the press, and no repeat before time passes";
            EXPECT_TRUE(arrowLooksPressed(h));
            h.pause(1000);
        })
        .then([&](ScriptedHost& h) {
            held = topOf(list);
            // More than 2 means that at least two repeats followed the line moved by the press.
            EXPECT_GT(held, 2);
            // Thirty rows above the bar with the button still down: the press is not over, but the
            // arrow must look raised and the list must stand still.
            h.move({Bar(list).x(), Bar(list).r.top - 30});
            h.pause(1000);
        })
        .then([&](ScriptedHost& h) {
            EXPECT_EQ(topOf(list), held) << "off the arrow the repeat stops";
            EXPECT_FALSE(arrowLooksPressed(h));
            h.move(Bar(list).downArrow());
            h.pause(500);
        })
        .then([&](ScriptedHost& h) {
            EXPECT_GT(topOf(list), held) << "back on the arrow it goes on";
            EXPECT_TRUE(arrowLooksPressed(h));
            h.up(Bar(list).downArrow());
        })
        .then([&](ScriptedHost& h) {
            released = topOf(list);
            EXPECT_FALSE(arrowLooksPressed(h));
            h.pause(1000);
        })
        .then([&](ScriptedHost& h) {
            // After the release a further second must change nothing, even though the mouse is
            // still over the arrow.
            EXPECT_EQ(topOf(list), released);
            h.key(VK_ESCAPE);
        });
    EXPECT_EQ(runBox(host, "Lists", box), IDCANCEL);
}

// A press below the thumb pages down until the thumb lies under the mouse. Pages of 7 put the
// thumb 5, 9, 14, 19, 23 and then 28 rows into the track. At 23 the face ends before row 40, at 28
// it covers it, so the list should stop at top 42 of 93.
TEST(ScrollBar, AHeldPageAreaStopsWhenTheThumbReachesTheMouse) {
    ScriptedHost host;
    Box box;
    box.fill = [](HWND dlg) { addItems(GetDlgItem(dlg, IDC_LIST), 100); };
    HWND list = nullptr;
    POINT at{};
    host.then([&](ScriptedHost& h) {
            list = box.item(IDC_LIST);
            Bar bar(list);
            // Forty rows into the track, clear of the thumb's first 16 rows and well before the
            // end of the 78.
            at = {bar.x(), bar.trackTop() + 40};
            h.move(at);
            h.down(at);
            h.pause(3000);
        })
        .then([&](ScriptedHost& h) {
            int top = topOf(list);
            EXPECT_GT(top, 7) << "the page repeats";
            EXPECT_LT(top, 93) << "and stops before the end";
            // Computed from the top that was reached, with 100 - 7 = 93 as the last position.
            int thumb = Bar(list).thumbTop(top, 93);
            EXPECT_LE(thumb, at.y);
            // The face covers the 16 rows from thumb on, so together with the check above this
            // says the mouse is inside it.
            EXPECT_GT(thumb + 16, at.y) << "the thumb stops under the mouse";
            h.up(at);
            h.key(VK_ESCAPE);
        });
    EXPECT_EQ(runBox(host, "Lists", box), IDCANCEL);
}

}  // namespace
