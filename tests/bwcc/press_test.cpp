// What push buttons and BorRadio buttons share: BM_SETSTATE pushes the
// control in and lets it out, the focus and a new text draw it again, and
// each change shows on the screen and in BM_GETSTATE.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "tests/bwcc/bwcc_box.h"
#include "tests/bwcc/bwcc_ids.h"

using namespace btest;
using ptest::ScriptedHost;

namespace {

using Pixels = std::vector<gdi::Pixel>;

// Compares how a control looks before and after a change, as rows of screen pixels read from its
// rectangle, right and bottom edges excluded. Every test opens the RadioBox fixture and passes
// runBox a list of steps; since each step runs at its own idle point, what one step changes is
// looked at in the next. The pixel vectors live outside the steps to carry the earlier picture
// across. Three tests run for both a push button and a radio button, the last for the push button
// alone.
Pixels pixelsOf(const ScriptedHost& h, const geom::Rect& r) {
    Pixels out;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) out.push_back(h.pixel(x, y));
    return out;
}

// The value also holds the check state and the focus, so callers mask out the one bit they test.
LRESULT stateOf(HWND dlg, int id) { return SendDlgItemMessage(dlg, id, BM_GETSTATE, 0, 0); }

struct PressCase {
    const char* what;
    int id;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.what; }

class Pressable : public ::testing::TestWithParam<PressCase> {};

TEST_P(Pressable, SetStatePushesInAndLetsOut) {
    const int id = GetParam().id;
    Pixels rest, pushed;
    runBox("RadioBox",
           {[&](ScriptedHost& h, HWND dlg) {
                rest = pixelsOf(h, rectOf(dlg, id));
                EXPECT_EQ(stateOf(dlg, id) & BST_PUSHED, 0);
                SendDlgItemMessage(dlg, id, BM_SETSTATE, 1, 0);
                // The state bit is expected at once, while the pushed picture is compared only in
                // the next step, after the control has had its chance to paint.
                EXPECT_NE(stateOf(dlg, id) & BST_PUSHED, 0);
            },
            [&](ScriptedHost& h, HWND dlg) {
                pushed = pixelsOf(h, rectOf(dlg, id));
                EXPECT_NE(pushed, rest) << "drawn pushed in";
                SendDlgItemMessage(dlg, id, BM_SETSTATE, 0, 0);
                EXPECT_EQ(stateOf(dlg, id) & BST_PUSHED, 0);
            },
            [&](ScriptedHost& h, HWND dlg) { EXPECT_EQ(pixelsOf(h, rectOf(dlg, id)), rest) << "drawn as it was"; }});
}

TEST_P(Pressable, NewTextIsDrawnAndTheOldTextGoes) {
    const int id = GetParam().id;
    Pixels rest;
    runBox("RadioBox", {[&](ScriptedHost& h, HWND dlg) {
                            rest = pixelsOf(h, rectOf(dlg, id));
                            SetDlgItemText(dlg, id, "Other");
                        },
                        [&](ScriptedHost& h, HWND dlg) {
                            EXPECT_NE(pixelsOf(h, rectOf(dlg, id)), rest);
                            char text[16] = {};
                            GetDlgItemText(dlg, id, text, sizeof text);
                            EXPECT_STREQ(text, "Other");
                            // Puts back the caption the control opened with, since the last step
                            // expects the first picture again. The "&" matters, because it draws
                            // the underline below the R. These texts must match the fixture's
                            // captions.
                            SetDlgItemText(dlg, id, id == IDC_CALC ? "Calculate" : "&RMS");
                        },
                        [&](ScriptedHost& h, HWND dlg) { EXPECT_EQ(pixelsOf(h, rectOf(dlg, id)), rest); }});
}

TEST_P(Pressable, TheFocusIsDrawnAndNoted) {
    const int id = GetParam().id;
    Pixels rest;
    runBox("RadioBox", {[&](ScriptedHost& h, HWND dlg) {
                            // Moves the focus to Cancel first, so that the resting picture has no
                            // focus frame wherever the focus was on opening; settle lets the
                            // redrawing finish before the pixels are read.
                            SetFocus(GetDlgItem(dlg, IDCANCEL));
                            h.settle();
                            rest = pixelsOf(h, rectOf(dlg, id));
                            EXPECT_EQ(stateOf(dlg, id) & BST_FOCUS, 0);
                            SetFocus(GetDlgItem(dlg, id));
                            EXPECT_NE(stateOf(dlg, id) & BST_FOCUS, 0);
                        },
                        [&](ScriptedHost& h, HWND dlg) {
                            EXPECT_NE(pixelsOf(h, rectOf(dlg, id)), rest) << "the focus frame drawn";
                        }});
}

// A focused push button's dotted frame: every pixel of it stands on the
// face, none beside the caption's ink (a descender, the mnemonic's
// underline) or the bevel; it is what changes when the focus comes.
TEST(PushButtonFocus, StandsOnTheFaceClearOfTheCaptionAndTheBevel) {
    const gdi::Pixel face = pixelOf(RGB(192, 192, 192));
    Pixels rest;
    runBox("RadioBox", {[&](ScriptedHost&, HWND dlg) {
                            // This caption brings ink close to the frame: descenders in y, p and
                            // g, and an underlined T. The focus goes to another control so that
                            // the next step records the button without its frame.
                            SetDlgItemText(dlg, IDC_CALC, "&Typing");
                            SetFocus(GetDlgItem(dlg, IDC_PK));
                        },
                        [&](ScriptedHost& h, HWND dlg) {
                            rest = pixelsOf(h, rectOf(dlg, IDC_CALC));
                            SetFocus(GetDlgItem(dlg, IDC_CALC));
                        },
                        [&](ScriptedHost& h, HWND dlg) {
                            geom::Rect r = rectOf(dlg, IDC_CALC);
                            Pixels focused = pixelsOf(h, r);
                            int w = r.width(), h0 = r.height(), changed = 0;
                            for (int y = 0; y < h0; ++y)
                                for (int x = 0; x < w; ++x) {
                                    // Only the focus differs between the two pictures, so a
                                    // changed pixel belongs to the frame. Pixels are stored row by
                                    // row: in a button 60 wide, (5, 2) is at 2 * 60 + 5 = 125.
                                    if (focused[size_t(y * w + x)] == rest[size_t(y * w + x)]) continue;
                                    ++changed;
                                    // Looks at the pixel and its neighbours, clamped to the
                                    // button, so a corner has four to check. They are read from
                                    // the picture without focus, as the frame's own dots would
                                    // otherwise count as ink.
                                    for (int ny = std::max(0, y - 1); ny <= std::min(h0 - 1, y + 1); ++ny)
                                        for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx)
                                            EXPECT_EQ(rest[size_t(ny * w + nx)], face)
                                                << "beside the frame's pixel (" << x << ", " << y << ")";
                                }
                            // Without this the test would pass when no frame is drawn, as the loop
                            // would then compare nothing.
                            EXPECT_GT(changed, 20) << "the frame drawn";
                        }});
}

// NewTextIsDrawnAndTheOldTextGoes restores "&RMS" for every id but IDC_CALC, so a further control
// here needs its own caption there.
INSTANTIATE_TEST_SUITE_P(Controls, Pressable,
                         ::testing::Values(PressCase{"PushButton", IDC_CALC}, PressCase{"BorRadio", IDC_RMS}),
                         ptest::ByWhat());

}  // namespace
