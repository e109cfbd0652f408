// BorShade: recessed group panels and divider dips, drawn under the controls
// that stand on them whatever the template order, and transparent to the
// mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/bwcc/bwcc_box.h"
#include "tests/bwcc/bwcc_ids.h"

using namespace btest;
using ptest::Lines;
using ptest::ScriptedHost;

namespace {

// The same grey as the dialog brush that runBox answers by default, so the inside of a panel and
// the box around it look alike and only the edges mark the panel.
const gdi::Pixel face = gdi::rgbPixel(192, 192, 192);
const gdi::Pixel shadow = gdi::rgbPixel(128, 128, 128);
const gdi::Pixel white = gdi::rgbPixel(255, 255, 255);

// ---- Painting order --------------------------------------------------------

struct RepaintCase {
    const char* what;
    // Runs in the first action. The cases reach the painting in different ways, and the pixels
    // expected afterwards are the same for all of them.
    std::function<void(HWND)> invalidate;  // what is painted again before the look
};

void PrintTo(const RepaintCase& c, std::ostream* os) { *os << c.what; }

class ShadesUnderControls : public ::testing::TestWithParam<RepaintCase> {};

// The box answers the radio buttons and labels with a yellow brush and red
// text: where a shade painted over them there would be its grey instead.
TEST_P(ShadesUnderControls, KeepTheControlsOnTop) {
    constexpr COLORREF yellow = RGB(255, 255, 0), red = RGB(255, 0, 0);
    const RepaintCase& c = GetParam();
    runBox("RadioBox",
           {[&c](ScriptedHost& h, HWND dlg) {
                c.invalidate(dlg);
                // Invalidating only marks an area for painting. Settling has it painted, so the
                // next action does not look at the picture from before.
                h.settle();
            },
            [](ScriptedHost& h, HWND dlg) {
                // Pk and RMS lie under shade A, which comes after them; mW under
                // shade B, which comes before it.
                for (int id : {IDC_PK, IDC_RMS, IDC_MW, IDC_TYPE_LABEL, IDC_UNIT_LABEL}) {
                    geom::Rect r = rectOf(dlg, id);
                    // Text and background are counted separately and need not add up to the whole
                    // rectangle, because a radio button also draws its round mark in other
                    // colours.
                    int inked = 0, background = 0;
                    for (int y = r.top; y < r.bottom; ++y)
                        for (int x = r.left; x < r.right; ++x) {
                            inked += h.pixel(x, y) == pixelOf(red);
                            background += h.pixel(x, y) == pixelOf(yellow);
                        }
                    EXPECT_GT(inked, 10) << "text of " << id;
                    // More than half the rectangle must be the yellow of the statics brush: a
                    // control 60 by 12 pixels would need over 360. A shade painted over it would
                    // leave far fewer.
                    EXPECT_GT(background, r.width() * r.height() / 2) << "background of " << id;
                    // The labels are centred and the radio buttons' texts short, so
                    // both ends of the labels and the right end of the buttons are bare.
                    EXPECT_EQ(h.pixel(r.right - 1, r.top), pixelOf(yellow)) << id;
                    EXPECT_EQ(h.pixel(r.right - 1, r.bottom - 1), pixelOf(yellow)) << id;
                }
                for (int panel : {IDC_PANEL_A, IDC_PANEL_B}) {
                    geom::Rect r = rectOf(dlg, panel);
                    // Four pixels in from the lower left corner is past the panel's edge and clear
                    // of the controls. It must be grey, which shows that the panel is drawn and
                    // that the yellow stays within the controls.
                    EXPECT_EQ(h.pixel(r.left + 4, r.bottom - 4), face) << "inside panel " << panel;
                }
            }},
           Colours{RGB(192, 192, 192), yellow, red});
}

INSTANTIATE_TEST_SUITE_P(Repaints, ShadesUnderControls,
                         ::testing::Values(RepaintCase{"WhenTheBoxOpens", [](HWND) {}},
                                           RepaintCase{"WhenTheBoxPaintsAgain",
                                                       [](HWND d) { InvalidateRect(d, nullptr, TRUE); }},
                                           RepaintCase{"WhenAPanelAlonePaintsAgain",
                                                       [](HWND d) {
                                                           // Only the panels are marked here, not the controls
                                                           // on them. This is the case where a panel painting
                                                           // its full rectangle would wipe out the buttons and
                                                           // labels.
                                                           InvalidateRect(GetDlgItem(d, IDC_PANEL_A), nullptr, TRUE);
                                                           InvalidateRect(GetDlgItem(d, IDC_PANEL_B), nullptr, TRUE);
                                                       }},
                                           RepaintCase{"WhenTheButtonsPaintAgain",
                                                       [](HWND d) {
                                                           // RMS and mW are both unchecked when the box opens,
                                                           // so setting them is a real change that has to be
                                                           // drawn. Pk and W keep their checks, which does not
                                                           // matter to the colours examined.
                                                           SendDlgItemMessage(d, IDC_RMS, BM_SETCHECK, 1, 0);
                                                           SendDlgItemMessage(d, IDC_MW, BM_SETCHECK, 1, 0);
                                                       }}),
                         ptest::ByWhat());

// ---- The look --------------------------------------------------------------

TEST(ShadeLook, AGroupShadeIsAGreyPanelRecessedIntoTheBox) {
    runBox("RadioBox", {[](ScriptedHost& h, HWND dlg) {
               // Shade B's edges have no control on them.
               geom::Rect r = rectOf(dlg, IDC_PANEL_B);
               // Stops a missing or collapsed panel from passing, since the loops below would then
               // have little or nothing to compare.
               ASSERT_GT(r.width(), 10);
               // The shadow runs stop one pixel short because the top right and bottom left
               // corners belong to the white edges. On a panel 100 wide, x offsets 0 to 98 of the
               // top row are dark and offset 99 is white.
               for (int x = r.left; x < r.right - 1; ++x) EXPECT_EQ(h.pixel(x, r.top), shadow) << "top " << x;
               for (int y = r.top; y < r.bottom - 1; ++y) EXPECT_EQ(h.pixel(r.left, y), shadow) << "left " << y;
               for (int x = r.left; x < r.right; ++x) EXPECT_EQ(h.pixel(x, r.bottom - 1), white) << "bottom " << x;
               for (int y = r.top; y < r.bottom; ++y) EXPECT_EQ(h.pixel(r.right - 1, y), white) << "right " << y;
               // One pixel in from each of two opposite corners is already grey, so the edge is a
               // single pixel thick.
               EXPECT_EQ(h.pixel(r.left + 1, r.top + 1), face);
               EXPECT_EQ(h.pixel(r.right - 2, r.bottom - 2), face);
           }});
}

struct DividerCase {
    const char* what;
    int id;
    // Gives the direction the line must have, which does not follow from the rectangle alone:
    // IDC_VDIP is vertical although its rectangle is wide.
    bool vertical;
};

void PrintTo(const DividerCase& c, std::ostream* os) { *os << c.what; }

class Dividers : public ::testing::TestWithParam<DividerCase> {};

// Across the divider, every line of pixels is grey but for a shadow pixel
// followed by a highlight pixel: down the columns of a horizontal divider,
// along the rows of a vertical one.
TEST_P(Dividers, DrawAShadowLineBesideAHighlightLine) {
    const DividerCase& c = GetParam();
    runBox("Dividers", {[&c](ScriptedHost& h, HWND dlg) {
               geom::Rect r = rectOf(dlg, c.id);
               // A shadow and a highlight side by side need two pixels. Anything thinner ends the
               // check before it indexes a line.
               ASSERT_GE(c.vertical ? r.width() : r.height(), 2);
               // The number of scans and the length of each. A vertical divider 6 wide and 40 high
               // gives 40 scans of 6 pixels; a horizontal one of 40 by 6 gives the same, taken
               // down its columns.
               int lines = c.vertical ? r.height() : r.width(), across = c.vertical ? r.width() : r.height();
               int firstDark = -1;
               for (int i = 0; i < lines; ++i) {
                   std::vector<gdi::Pixel> seen;
                   for (int j = 0; j < across; ++j)
                       seen.push_back(c.vertical ? h.pixel(r.left + j, r.top + i) : h.pixel(r.left + i, r.top + j));
                   // The position of the first shadow pixel, or the full length when there is
                   // none. With 6 pixels across, a missing shadow gives 6, and the assertion below
                   // then stops the test before expected is written out of range.
                   int dark = int(std::find(seen.begin(), seen.end(), shadow) - seen.begin());
                   ASSERT_LT(dark + 1, across) << "no shadow and highlight at " << i;
                   // Comparing the whole scan, not just the pair, rules out a second line or any
                   // other colour elsewhere in the divider's rectangle.
                   std::vector<gdi::Pixel> expected(size_t(across), face);
                   expected[size_t(dark)] = shadow;
                   expected[size_t(dark) + 1] = white;
                   EXPECT_EQ(seen, expected) << "at " << i;
                   // One straight line: the same place all along.
                   if (firstDark < 0) firstDark = dark;
                   // Each scan would pass by itself with its pair anywhere, so this is what
                   // rejects a slanted or broken line.
                   EXPECT_EQ(dark, firstDark) << "at " << i;
               }
           }});
}

INSTANTIATE_TEST_SUITE_P(Kinds, Dividers,
                         ::testing::Values(DividerCase{"HorizontalUnderItsPanelInTheTemplate", IDC_HDIP, false},
                                           DividerCase{"TallerThanWideIsVertical", IDC_TALLDIP, true},
                                           DividerCase{"TheVerticalKindInAWideRectangle", IDC_VDIP, true}),
                         ptest::ByWhat());

// ---- The mouse -------------------------------------------------------------

struct ThroughCase {
    const char* what;
    const char* templateName;
    int cover;  // lies over the radio button and comes first in the template
    int radio;
};

void PrintTo(const ThroughCase& c, std::ostream* os) { *os << c.what; }

class ClickThrough : public ::testing::TestWithParam<ThroughCase> {};

// The click goes to a place on the screen, not to a window, so finding the radio button under its
// cover is part of what is tested. The check and the focus must both arrive there.
TEST_P(ClickThrough, AClickOnACoveredRadioButtonReachesIt) {
    const ThroughCase& c = GetParam();
    Lines commands = runBox(c.templateName, {[&c](ScriptedHost& h, HWND dlg) {
                                                 geom::Rect cover = rectOf(dlg, c.cover), radio = rectOf(dlg, c.radio);
                                                 // The overlap must be the radio button's whole
                                                 // rectangle. Otherwise the click might land on an
                                                 // uncovered part and prove nothing about the cover.
                                                 ASSERT_EQ(geom::intersect(cover, radio), radio);
                                                 h.click(radio);
                                             },
                                             [&c](ScriptedHost&, HWND dlg) {
                                                 EXPECT_EQ(SendDlgItemMessage(dlg, c.radio, BM_GETCHECK, 0, 0), 1);
                                                 EXPECT_EQ(ptest::focusedId(), c.radio);
                                             }})
                         .commands;
    std::string id = std::to_string(c.radio);
    // Exactly one line is allowed, so the cover must not send a command of its own, and the button
    // must not notify twice.
    EXPECT_EQ(commands, Lines{"box WM_COMMAND " + id + " from " + id});
}

INSTANTIATE_TEST_SUITE_P(Covers, ClickThrough,
                         ::testing::Values(ThroughCase{"AShade", "RadioBox", IDC_PANEL_B, IDC_MW},
                                           ThroughCase{"ALabel", "LabelOver", IDC_COVER, IDC_COVERED}),
                         ptest::ByWhat());

TEST(ShadeMouse, AClickOnABareShadeChangesNothing) {
    Lines commands = runBox("RadioBox", {[](ScriptedHost& h, HWND dlg) {
                                             // Gives the focus a known place on a button that is
                                             // already checked, so that any movement caused by the
                                             // clicks can be seen.
                                             SetFocus(GetDlgItem(dlg, IDC_W));
                                             geom::Rect panel = rectOf(dlg, IDC_PANEL_B);
                                             geom::Rect divider = rectOf(dlg, IDC_DIVIDER);
                                             // Both points are taken from the shades' own
                                             // rectangles: a bare spot near the panel's lower left
                                             // corner, then the middle of the divider's width, one
                                             // pixel below its top.
                                             h.click(panel.left + 4, panel.bottom - 4);
                                             h.click(divider.left + divider.width() / 2, divider.top + 1);
                                         },
                                         [](ScriptedHost&, HWND dlg) {
                                             EXPECT_EQ(ptest::focusedId(), IDC_W);
                                             EXPECT_EQ(checkedRadios(dlg), (std::set<int>{IDC_PK, IDC_W}));
                                         }})
                         .commands;
    // Neither the shades nor the radio buttons may notify, and setting the focus on W by hand must
    // not count as choosing it.
    EXPECT_TRUE(commands.empty());
}

}  // namespace
