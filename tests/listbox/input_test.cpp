// The user's side of a list box: clicks, double clicks, dragging, the
// keyboard and the wheel, and what the parent hears of them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/listbox/fixture_ids.h"
#include "tests/listbox/list_program.h"
#include "tests/platform/scripted_host.h"

using namespace lbtest;
using ptest::ScriptedHost;

namespace {

using Notes = std::vector<std::pair<int, int>>;

// Gives LB_ERR, which is -1, when no entry is selected.
int selectedOf(HWND list) { return int(SendMessage(list, LB_GETCURSEL, 0, 0)); }
int topOf(HWND list) { return int(SendMessage(list, LB_GETTOPINDEX, 0, 0)); }

// The steps are only queued here and run inside runBox. Input sent in one step is checked in the
// next, after the box has handled it, so a check in the same step would come too soon. Escape in
// the last step closes the box, which is why runBox returns IDCANCEL.
TEST(ListMouse, AClickSelectsTheEntryAndTellsTheParentOnlyOfChanges) {
    ScriptedHost host;
    Box box;
    box.fill = [](HWND dlg) { addItems(GetDlgItem(dlg, IDC_LIST), 5); };
    // Filled in by the first step, as the control exists only while the box runs; later steps
    // share it by reference.
    HWND list = nullptr;
    host.then([&](ScriptedHost& h) {
            list = box.item(IDC_LIST);
            h.click(itemCentre(list, 3));
        })
        .then([&](ScriptedHost& h) {
            EXPECT_EQ(selectedOf(list), 3);
            EXPECT_EQ(GetFocus(), list) << "a click gives the list the focus, tab stop or not";
            EXPECT_EQ(box.notes, (Notes{{IDC_LIST, LBN_SELCHANGE}}));
            h.click(itemCentre(list, 3));
        })
        .then([&](ScriptedHost& h) {
            EXPECT_EQ(box.notes.size(), 1u) << "a click on the selected entry changes nothing";
            // Below the last entry there is nothing to select.
            POINT below = itemCentre(list, 4);
            below.y += 40;
            h.click(below);
        })
        .then([&](ScriptedHost& h) {
            EXPECT_EQ(selectedOf(list), 3);
            h.click(itemCentre(list, 0));
        })
        .then([&](ScriptedHost& h) {
            EXPECT_EQ(selectedOf(list), 0);
            EXPECT_EQ(box.notes, (Notes{{IDC_LIST, LBN_SELCHANGE}, {IDC_LIST, LBN_SELCHANGE}}));
            h.key(VK_ESCAPE);
        });
    EXPECT_EQ(runBox(host, "Lists", box), IDCANCEL);
}

TEST(ListMouse, ADoubleClickSelectsAndThenReportsTheDoubleClick) {
    ScriptedHost host;
    Box box;
    box.fill = [](HWND dlg) {
        addItems(GetDlgItem(dlg, IDC_LIST), 5);
        addItems(GetDlgItem(dlg, IDC_SORTED), 5);
    };
    host.then([&](ScriptedHost& h) { h.doubleClick(itemCentre(box.item(IDC_LIST), 2)); })
        .then([&](ScriptedHost& h) {
            EXPECT_EQ(selectedOf(box.item(IDC_LIST)), 2);
            // The first press changes the selection and the second one makes the double click,
            // hence this order.
            EXPECT_EQ(box.notes, (Notes{{IDC_LIST, LBN_SELCHANGE}, {IDC_LIST, LBN_DBLCLK}}));
            // A list without LBS_NOTIFY selects as well but keeps it to itself.
            h.doubleClick(itemCentre(box.item(IDC_SORTED), 1));
        })
        .then([&](ScriptedHost& h) {
            EXPECT_EQ(selectedOf(box.item(IDC_SORTED)), 1);
            EXPECT_EQ(box.notes.size(), 2u);
            h.key(VK_ESCAPE);
        });
    EXPECT_EQ(runBox(host, "Lists", box), IDCANCEL);
}

TEST(ListMouse, DraggingMovesTheSelectionAndScrollsPastTheEdges) {
    ScriptedHost host;
    Box box;
    box.fill = [](HWND dlg) {
        HWND list = GetDlgItem(dlg, IDC_LIST);
        addItems(list, 20);
        // Entries 4 to 10 are now in view, so the drag from 5 to 8 needs no scrolling and there
        // are entries left above to scroll to.
        SendMessage(list, LB_SETTOPINDEX, 4, 0);
    };
    HWND list = nullptr;
    geom::Rect r;
    host.then([&](ScriptedHost& h) {
            list = box.item(IDC_LIST);
            r = windowRect(list);
            h.move(itemCentre(list, 5));
            h.down(itemCentre(list, 5));
            h.move(itemCentre(list, 8));
        })
        .then([&](ScriptedHost& h) {
            EXPECT_EQ(selectedOf(list), 8);
            EXPECT_EQ(topOf(list), 4);
            // Above the box: one entry up at once, and on with time while the
            // button is held; moving the mouse out there adds no steps.
            h.move({r.left + 20, r.top - 10});
            h.move({r.left + 30, r.top - 20});
        })
        .then([&](ScriptedHost& h) {
            // The first entry above the view, 3, is selected and becomes the top one. Two moves
            // outside the box still give a single step.
            EXPECT_EQ(selectedOf(list), 3);
            EXPECT_EQ(topOf(list), 3);
            h.pause(1000);
        })
        .then([&](ScriptedHost& h) {
            // The held button went on from 3 to 0 during the pause and stopped at the first entry.
            EXPECT_EQ(selectedOf(list), 0);
            EXPECT_EQ(topOf(list), 0);
            h.move({r.left + 20, r.bottom + 10});
        })
        .then([&](ScriptedHost& h) {
            EXPECT_EQ(selectedOf(list), 7) << "the entry below the last one shown";
            EXPECT_EQ(topOf(list), 1);
            h.up({r.left + 20, r.bottom + 10});
            // Long enough for several more steps if the release had not ended the scrolling.
            h.pause(1000);
        })
        .then([&](ScriptedHost& h) {
            EXPECT_EQ(selectedOf(list), 7) << "released, the list stops scrolling";
            EXPECT_EQ(topOf(list), 1);
            int changes = 0;
            for (const auto& n : box.notes) changes += n == std::pair{IDC_LIST, LBN_SELCHANGE};
            EXPECT_EQ(changes, int(box.notes.size()));
            // The selection passes through 5, 8, 3, 0 and 7, which makes five changes at least.
            // How many steps the pause reports between 3 and 0 depends on timing, so no exact
            // count is asked for.
            EXPECT_GE(changes, 5);
            h.key(VK_ESCAPE);
        });
    EXPECT_EQ(runBox(host, "Lists", box), IDCANCEL);
}

TEST(ListMouse, TheWheelScrollsThreeEntriesANotch) {
    ScriptedHost host;
    Box box;
    box.fill = [](HWND dlg) { addItems(GetDlgItem(dlg, IDC_LIST), 20); };
    HWND list = nullptr;
    host.then([&](ScriptedHost& h) {
            list = box.item(IDC_LIST);
            SetFocus(list);
            h.wheel(itemCentre(list, 1), -1);
        })
        .then([&](ScriptedHost& h) {
            EXPECT_EQ(topOf(list), 3);
            EXPECT_EQ(GetScrollPos(list, SB_VERT), 3);
            h.wheel(itemCentre(list, 1), -2);
        })
        .then([&](ScriptedHost& h) {
            // Two notches at once add 6 to the 3 from before.
            EXPECT_EQ(topOf(list), 9);
            h.wheel(itemCentre(list, 1), -5);
        })
        .then([&](ScriptedHost& h) {
            // Five notches would lead to 9 + 15 = 24, but with 7 of 20 entries in view the top can
            // be 13 at most.
            EXPECT_EQ(topOf(list), 13);
            h.wheel(itemCentre(list, 1), 1);
        })
        .then([&](ScriptedHost& h) {
            // Counts back from the limit, 13 - 3, so the part of the last turn that went too far
            // is not remembered.
            EXPECT_EQ(topOf(list), 10);
            EXPECT_EQ(selectedOf(list), LB_ERR) << "the wheel scrolls without selecting";
            h.key(VK_ESCAPE);
        });
    EXPECT_EQ(runBox(host, "Lists", box), IDCANCEL);
}

// Keys pressed with the focus on a list of 20 entries that shows 7.
struct KeyCase {
    const char* what;
    int selected, top;  // before the keys (selected -1 for none)
    std::vector<int> keys;
    // wantChanges counts the notifications to the parent; a key that leaves the selection where it
    // is must send none.
    int wantSelected, wantTop, wantChanges;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

class ListKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ListKeys, MoveTheSelection) {
    const KeyCase& c = GetParam();
    ScriptedHost host;
    Box box;
    box.fill = [&](HWND dlg) {
        HWND list = GetDlgItem(dlg, IDC_LIST);
        addItems(list, 20);
        // The selection is set before the top index because selecting can scroll the entry into
        // view. The other order would undo cases that start with the selected entry out of sight,
        // such as 15 selected with 0 on top. Neither message notifies the parent, so the notes
        // hold what the keys caused.
        SendMessage(list, LB_SETCURSEL, WPARAM(c.selected), 0);
        SendMessage(list, LB_SETTOPINDEX, WPARAM(c.top), 0);
    };
    host.then([&](ScriptedHost& h) {
            SetFocus(box.item(IDC_LIST));
            for (int k : c.keys) h.key(k);
        })
        .then([&](ScriptedHost& h) {
            HWND list = box.item(IDC_LIST);
            EXPECT_EQ(selectedOf(list), c.wantSelected);
            EXPECT_EQ(topOf(list), c.wantTop);
            EXPECT_EQ(int(box.notes.size()), c.wantChanges);
            for (const auto& n : box.notes) EXPECT_EQ(n, (std::pair{IDC_LIST, LBN_SELCHANGE}));
            h.key(VK_ESCAPE);
        });
    EXPECT_EQ(runBox(host, "Lists", box), IDCANCEL);
}

// A page is the 7 visible entries less one: from 0 to 6, then to 12 with 6 on top. From 17 it
// would reach 23 and stops on 19, and the second press changes nothing, so one change is counted.
// Moving up from 15 while it is below the view selects 14 and scrolls just far enough to show it
// in the last row, 8 + 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListKeys,
    ::testing::Values(KeyCase{"DownWithNothingSelectedTakesTheFirst", -1, 0, {VK_DOWN}, 0, 0, 1},
                      KeyCase{"DownAndUp", 2, 0, {VK_DOWN, VK_DOWN, VK_UP}, 3, 0, 3},
                      KeyCase{"UpAtTheFirstStays", 0, 0, {VK_UP}, 0, 0, 0},
                      KeyCase{"DownPastTheViewScrollsOne", 6, 0, {VK_DOWN}, 7, 1, 1},
                      KeyCase{"PageDownGoesAViewLessOne", 0, 0, {VK_NEXT}, 6, 0, 1},
                      KeyCase{"PageDownTwiceScrolls", 0, 0, {VK_NEXT, VK_NEXT}, 12, 6, 2},
                      KeyCase{"PageDownAtTheEndStopsOnTheLast", 17, 13, {VK_NEXT, VK_NEXT}, 19, 13, 1},
                      KeyCase{"PageUp", 19, 13, {VK_PRIOR}, 13, 13, 1},
                      KeyCase{"PageUpNearTheStartStopsOnTheFirst", 3, 0, {VK_PRIOR}, 0, 0, 1},
                      KeyCase{"EndAndHome", 5, 0, {VK_END}, 19, 13, 1}, KeyCase{"Home", 15, 9, {VK_HOME}, 0, 0, 1},
                      KeyCase{"UpFromOutOfViewBringsTheEntryBack", 15, 0, {VK_UP}, 14, 8, 1}),
    [](const ::testing::TestParamInfo<KeyCase>& testInfo) { return std::string(testInfo.param.what); });

TEST(ListKeys, ALetterJumpsToTheNextEntryStartingWithItAndWrapsRound) {
    ScriptedHost host;
    Box box;
    // The empty entry must never match a letter, and the mixed capitals show that case is ignored.
    const std::vector<std::string> items{"Apple", "banana", "", "Cherry", "apricot", "Blue", "avocado"};
    box.fill = [&](HWND dlg) {
        for (const std::string& s : items)
            SendDlgItemMessage(dlg, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
    };
    // Each typed character and the entry selected after it.
    const std::vector<std::pair<char, int>> typed{{'a', 0}, {'a', 4}, {'A', 6}, {'a', 0}, {'b', 1},
                                                  {'B', 5}, {'b', 1}, {'z', 1}, {'c', 3}, {'C', 3}};
    std::vector<int> want, got;
    // The search starts after the selected entry: 'a' goes from 0 to 4, 'A' to 6, and the next 'a'
    // wraps round to 0. 'z' matches nothing and leaves 1 selected; the second 'C' comes back round
    // to 3, the one entry with that letter.
    for (const auto& t : typed) want.push_back(t.second);
    host.then([&](ScriptedHost& h) {
        SetFocus(box.item(IDC_LIST));
        h.type(std::string(1, typed[0].first));
    });
    // Each step reads the result of the character before it and then types the next, so there is
    // one step more than characters, and the last one closes the box. The index is captured by
    // value because the loop is over by the time the steps run.
    for (size_t i = 1; i <= typed.size(); ++i)
        host.then([&, i](ScriptedHost& h) {
            got.push_back(selectedOf(box.item(IDC_LIST)));
            if (i < typed.size()) h.type(std::string(1, typed[i].first));
            else
                h.key(VK_ESCAPE);
        });
    EXPECT_EQ(runBox(host, "Lists", box), IDCANCEL);
    // Compared after runBox, when all the steps have filled got; a step that did not run would
    // show as a shorter list.
    EXPECT_EQ(got, want);
    // 'z' and the second 'C' changed nothing.
    EXPECT_EQ(box.notes.size(), typed.size() - 2);
}

}  // namespace
