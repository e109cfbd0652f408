// Edit fields under the mouse and on the screen: clicks, drags, Shift+click
// and double-clicks; the caret and its blinking, the selection highlight,
// the colours the box answers for kind 1, and the disabled look.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/edit/edit_box.h"
#include "tests/edit/edit_ids.h"

using namespace etest;

namespace {

// The tests compare pixels for exact equality with these: navy is expected as the highlight, grey
// as disabled text, and black as the border, the caret and ordinary text.
constexpr gdi::Pixel white = gdi::rgbPixel(255, 255, 255), black = gdi::rgbPixel(0, 0, 0);
constexpr gdi::Pixel navy = gdi::rgbPixel(0, 0, 128), grey = gdi::rgbPixel(128, 128, 128);

// The first row of the System font's cell in a field 22 pixels high inside
// its border: (22 - 16) / 2 = 3 rows down.
int textTopOf(const geom::Rect& field) { return field.top + 1 + 3; }

// How many pixels inside the field's border have the colour.
int count(const ScriptedHost& h, const geom::Rect& field, gdi::Pixel p) {
    // Both loops leave out the one pixel border, whose black would otherwise be counted as text.
    // The right and bottom of the rectangle are exclusive, so the last column and row inside are
    // at right - 2 and bottom - 2.
    int n = 0;
    for (int y = field.top + 1; y < field.bottom - 1; ++y)
        for (int x = field.left + 1; x < field.right - 1; ++x) n += h.pixel(x, y) == p;
    return n;
}

// ---- Mouse -----------------------------------------------------------------

struct MouseCase {
    const char* what;
    std::vector<Action> actions;  // on the words field, "one two  three"
    // The ends in ascending order, which do not tell on which side the caret is.
    WORD selStart, selEnd;
};

void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.what; }

class Mouse : public ::testing::TestWithParam<MouseCase> {};

TEST_P(Mouse, PlacesTheCaretAndSelects) {
    const MouseCase& c = GetParam();
    DWORD selection = 0;
    int focus = 0;
    // The parameter is const, so its actions are copied and one more is added that reads the
    // results while the box's window is at hand. The checks follow once runBox has returned.
    std::vector<Action> actions = c.actions;
    actions.push_back([&](ScriptedHost&, HWND dlg) {
        selection = selectionOf(dlg, IDC_WORDS);
        focus = ptest::focusedId();
    });
    runBox("Fields", actions);
    EXPECT_EQ(focus, IDC_WORDS);
    // The start is in the low word and the end in the high word, so 4 and 7 make 0x00070004.
    EXPECT_EQ(selection, DWORD(MAKELONG(c.selStart, c.selEnd)));
}

// A click dx pixels right of the boundary before pos.
Action clickAt(size_t pos, int dx = 0, Held held = {}) {
    // The point is worked out when the action runs, since it needs the dialog's window. The caret
    // goes to the nearer boundary: 3 pixels into the 8 pixel h gives 10, 5 pixels gives 11.
    return [=](ScriptedHost& h, HWND dlg) {
        POINT p = pointBefore(dlg, IDC_WORDS, pos);
        h.click(p.x + dx, p.y, held);
    };
}
Action dragFrom(size_t from, size_t to) {
    return [=](ScriptedHost& h, HWND dlg) {
        POINT a = pointBefore(dlg, IDC_WORDS, from), b = pointBefore(dlg, IDC_WORDS, to);
        h.drag(a.x, a.y, b.x, b.y);
    };
}
Action doubleClickAt(size_t pos, int dx) {
    // Callers pass a dx above 0 to land inside the character after pos and not on the boundary
    // between two.
    return [=](ScriptedHost& h, HWND dlg) {
        POINT p = pointBefore(dlg, IDC_WORDS, pos);
        h.doubleClick(p.x + dx, p.y);
    };
}

// The h of "three" (at 10) is 8 pixels wide.
INSTANTIATE_TEST_SUITE_P(
    Fields, Mouse,
    ::testing::Values(MouseCase{"AClickOnABoundary", {clickAt(4)}, 4, 4},
                      MouseCase{"AClickInTheLeftHalfOfACharacter", {clickAt(10, 3)}, 10, 10},
                      MouseCase{"AClickInTheRightHalfOfACharacter", {clickAt(10, 5)}, 11, 11},
                      MouseCase{"AClickPastTheText", {clickAt(14, 40)}, 14, 14},
                      MouseCase{"ADragRightwards", {dragFrom(4, 7)}, 4, 7},
                      MouseCase{"ADragLeftwardsLeavesTheCaretOnTheLeft",
                                {dragFrom(7, 4),
                                 [](ScriptedHost& h, HWND) {
                                     // The selection reads 4..7 whichever end holds the caret, so
                                     // Shift+Right tells them apart: a caret on the left goes from
                                     // 4 to 5 and leaves 5..7, one on the right would go to 8 and
                                     // leave 4..8.
                                     h.key(VK_RIGHT, {true, false});
                                 }},
                                5,
                                7},
                      MouseCase{"ShiftClickExtendsFromTheCaret", {clickAt(4), clickAt(9, 0, {true, false})}, 4, 9},
                      MouseCase{"ADoubleClickSelectsTheWord", {doubleClickAt(5, 2)}, 4, 7},
                      MouseCase{"ADoubleClickOnBlanksSelectsThem", {doubleClickAt(8, 1)}, 7, 9}),
    ptest::ByWhat());

TEST(EditScrolling, AnAutoScrollingFieldFollowsTheCaretPastItsWidthAndBack) {
    // The wide field has 116 pixels for text: 14 of the 20 digits.
    DWORD afterTyping = 0, afterHome = 0;
    // Clicking where the text begins puts the caret before the first visible character, so the
    // selection read afterwards shows how far the field has scrolled.
    auto clickTheLeftEdge = [](ScriptedHost& h, HWND dlg) {
        geom::Rect r = rectOf(dlg, IDC_WIDE);
        h.click(r.left + textInset, r.top + r.height() / 2);
    };
    runBox("Fields", {[](ScriptedHost& h, HWND) {
                          // The focus starts in the narrow field; Tab takes it to the wide one
                          // before the digits are typed.
                          h.key(VK_TAB);
                          h.type("12345678901234567890");
                      },
                      clickTheLeftEdge,
                      [&](ScriptedHost& h, HWND dlg) {
                          afterTyping = selectionOf(dlg, IDC_WIDE);
                          // The offset is read before Home, which moves the caret to 0 and should
                          // scroll the text back, so that the second click at the edge finds
                          // position 0.
                          h.key(VK_HOME);
                      },
                      clickTheLeftEdge, [&](ScriptedHost&, HWND dlg) { afterHome = selectionOf(dlg, IDC_WIDE); }});
    // At least the six digits that do not fit have gone off the left edge.
    EXPECT_GE(LOWORD(afterTyping), 6);
    // At 20 the click would have landed behind the last digit, with no text left in view.
    EXPECT_LT(LOWORD(afterTyping), 20);
    EXPECT_EQ(afterHome, DWORD(MAKELONG(0, 0)));
}

// ---- Painting --------------------------------------------------------------

TEST(EditCaret, ShowsAfterTheTypedTextBlinksAndGoesWithTheFocus) {
    // The caret's column after "12" in the narrow field, and whether each of
    // its 16 rows is black, at each look.
    struct Look {
        // The -1 values are neither of the answers a look can store, 0 or 1, so a field that was
        // not filled in cannot pass for "not black".
        int caretRows = 0, rowAbove = -1, rowBelow = -1, columnAfter = -1;
    };
    std::vector<Look> looks;
    auto look = [&](ScriptedHost& h, HWND dlg) {
        geom::Rect r = rectOf(dlg, IDC_NARROW);
        // Two digits of 8 pixels put the caret 16 pixels after the start of the text.
        int x = r.left + textInset + 16, top = textTopOf(r);
        Look l;
        for (int y = top; y < top + 16; ++y) l.caretRows += h.pixel(x, y) == black;
        // The pixels above, below and to the right must not be black, which pins the caret to 16
        // rows and a width of one pixel.
        l.rowAbove = h.pixel(x, top - 1) == black;
        l.rowBelow = h.pixel(x, top + 16) == black;
        l.columnAfter = h.pixel(x + 1, top + 8) == black;
        looks.push_back(l);
    };
    // Each look is taken in the action after the one that changed the caret.
    runBox("Fields", {[](ScriptedHost& h, HWND) { h.type("12"); },
                      [&](ScriptedHost& h, HWND dlg) {
                          look(h, dlg);
                          h.settle();  // the blink timer is due: the caret goes off
                      },
                      [&](ScriptedHost& h, HWND dlg) {
                          look(h, dlg);
                          h.settle();  // and on again
                      },
                      [&](ScriptedHost& h, HWND dlg) {
                          look(h, dlg);
                          // The caret is showing at this point and no settle follows, so its
                          // absence in the last look comes from the loss of focus and not from a
                          // blink.
                          h.key(VK_TAB);
                      },
                      [&](ScriptedHost& h, HWND dlg) { look(h, dlg); }});
    // This one is an ASSERT because the lines below index the vector and would read past its end
    // if a look were missing.
    ASSERT_EQ(looks.size(), 4u);
    EXPECT_EQ(looks[0].caretRows, 16);
    EXPECT_EQ(looks[0].rowAbove, 0);
    EXPECT_EQ(looks[0].rowBelow, 0);
    EXPECT_EQ(looks[0].columnAfter, 0);
    EXPECT_EQ(looks[1].caretRows, 0);
    EXPECT_EQ(looks[2].caretRows, 16);
    EXPECT_EQ(looks[3].caretRows, 0);
}

TEST(EditLook, AWhiteFieldInABlackBorderWithTheSelectionHighlightedWhileFocused) {
    // The count that is expected to be 0 starts at -1, so the test fails if the action that sets
    // it does not run.
    int border = 0, inside = 0, navyFocused = 0, navyUnfocused = -1, blackText = 0, navyKept = 0;
    runBox("Fields", {[](ScriptedHost& h, HWND dlg) {
                          // This field gets its selection first and then loses the focus to the
                          // words field, so its highlight is later counted without the focus.
                          focusField(dlg, IDC_KEEP, 0, 2);
                          focusField(dlg, IDC_WORDS, 0, 3);
                          h.settle();
                      },
                      [&](ScriptedHost& h, HWND dlg) {
                          geom::Rect r = rectOf(dlg, IDC_WORDS);
                          // Each pixel of the frame that is black adds one. The two loops both
                          // visit the corners, so the expected sum is 2 * 180 + 2 * 24 = 408.
                          for (int x = r.left; x < r.right; ++x)
                              border += (h.pixel(x, r.top) == black) + (h.pixel(x, r.bottom - 1) == black);
                          for (int y = r.top; y < r.bottom; ++y)
                              border += (h.pixel(r.left, y) == black) + (h.pixel(r.right - 1, y) == black);
                          // Near the right edge, inside the border and clear of the text, so it
                          // shows the field's background.
                          inside = h.pixel(r.right - 3, r.top + r.height() / 2) == white;
                          navyFocused = count(h, r, navy);
                          blackText = count(h, r, black);
                          // Moving the focus away should take the highlight off the words field,
                          // though its selection is not touched here.
                          SetFocus(GetDlgItem(dlg, IDC_NARROW));
                          h.settle();
                      },
                      [&](ScriptedHost& h, HWND dlg) {
                          navyUnfocused = count(h, rectOf(dlg, IDC_WORDS), navy);
                          navyKept = count(h, rectOf(dlg, IDC_KEEP), navy);
                      }});
    // 180 x 24 pixels: the frame's pixels, corners counted twice.
    EXPECT_EQ(border, 2 * 180 + 2 * 24);
    EXPECT_EQ(inside, 1);
    // "one" is 3 cells of 8 x 16 in the highlight, the rest of the text black.
    EXPECT_GT(navyFocused, 3 * 8 * 16 / 2);
    // The three cells hold 384 pixels. The letters inside them are not navy, so the count is lower
    // than that but still above half, 192; a count over 384 would mean that the highlight runs on
    // past "one".
    EXPECT_LE(navyFocused, 3 * 8 * 16);
    EXPECT_GT(blackText, 0);
    EXPECT_EQ(navyUnfocused, 0);
    // ES_NOHIDESEL: "ke" stays highlighted without the focus.
    EXPECT_GT(navyKept, 2 * 8 * 16 / 2);
}

// The box answers the colour request with text colours set on the device context and a brush for
// the background, and the field must paint with all three.
TEST(EditLook, TheBoxsAnswerToKindOneColoursTheField) {
    constexpr COLORREF teal = RGB(0, 128, 128), red = RGB(255, 0, 0);
    HBRUSH brush = nullptr;
    int tealInside = 0, redText = 0, blackText = -1;
    BoxRun run = runBox("Fields",
                        {[&](ScriptedHost& h, HWND dlg) {
                             SetDlgItemText(dlg, IDC_NARROW, "123");
                             h.settle();
                         },
                         [&](ScriptedHost& h, HWND dlg) {
                             geom::Rect r = rectOf(dlg, IDC_NARROW);
                             tealInside = h.pixel(r.right - 3, r.top + r.height() / 2) == gdi::rgbPixel(0, 128, 128);
                             redText = count(h, r, gdi::rgbPixel(255, 0, 0));
                             blackText = count(h, r, black);
                         }},
                        {}, [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> DWORD {
                            // One brush serves the whole life of the box. The field uses it after
                            // the handler has returned, so it cannot be deleted there and goes
                            // with the window instead; the capture by reference keeps the handle
                            // from one message to the next.
                            if (message == WM_INITDIALOG) brush = CreateSolidBrush(teal);
                            if (message == WM_DESTROY) DeleteObject(brush);
                            // The high word of lParam holds the kind of control that asks. Other
                            // messages and other kinds get 0, which means no brush.
                            if (message != WM_CTLCOLOR || HIWORD(lParam) != CTLCOLOR_EDIT) return 0;
                            HDC dc = MAKE_HANDLE(HDC, wParam);
                            // The background colour is set to match the brush, so the cells behind
                            // the letters do not stand out from the rest of the field.
                            SetBkColor(dc, teal);
                            SetTextColor(dc, red);
                            return HANDLE_VALUE(brush);
                        });
    EXPECT_EQ(tealInside, 1);
    EXPECT_GT(redText, 0);
    EXPECT_EQ(blackText, 0);
    // Each of the five fields, the disabled one included, must have asked the box for its colours
    // as kind 1. The line is added to the failure message to show which field did not.
    for (const char* line : {"box WM_CTLCOLOR 1 from 101", "box WM_CTLCOLOR 1 from 102", "box WM_CTLCOLOR 1 from 103",
                             "box WM_CTLCOLOR 1 from 104", "box WM_CTLCOLOR 1 from 105"})
        EXPECT_NE(std::find(run.colours.begin(), run.colours.end(), line), run.colours.end()) << line;
}

TEST(EditLook, ADisabledFieldShowsItsTextGrey) {
    // Black starts at -1 so that the 0 expected below has to come from an actual count.
    int greyText = 0, blackText = -1, whiteInside = 0;
    runBox("Fields", {[&](ScriptedHost& h, HWND dlg) {
               geom::Rect r = rectOf(dlg, IDC_OFF);
               greyText = count(h, r, grey);
               blackText = count(h, r, black);
               whiteInside = count(h, r, white);
           }});
    EXPECT_GT(greyText, 0);
    EXPECT_EQ(blackText, 0);
    // Grey must be the smaller share: the letters are grey on a field that stays white, not a
    // field filled with grey.
    EXPECT_GT(whiteInside, greyText);
}

}  // namespace
