// Each run of a program starts from nothing: what one run made and left
// behind (objects, handles, memory, procedure instances, menus, loaded
// resources, help requests) is not seen by the next, and the next is handed
// the very handle values the first one was.
#include <gtest/gtest.h>

#include <vector>

#include "platform/inspect.h"
#include "platform/kernel/module.h"
#include "platform/kernel/resource.h"
#include "platform/run.h"
#include "tests/platform/fixture_ids.h"
#include "tests/platform/test_program.h"

using namespace ptest;

namespace {

// A box that notes its own handle and its Open button's, and ends at once.
std::vector<unsigned>* boxHandles = nullptr;
DWORD CALLBACK quietBox(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    boxHandles->push_back(HANDLE_VALUE(dialog));
    boxHandles->push_back(HANDLE_VALUE(GetDlgItem(dialog, IDC_OPEN)));
    EndDialog(dialog, 0);
    return TRUE;
}

// What a run found when it started, and the handles it was given.
struct RunSeen {
    inspect::Objects objectsAtStart{};
    size_t helpRequestsAtStart = 0;
    int resourcesAtStart = 0;
    int procInstancesAtStart = 0;
    bool earlierMemoryLocks = false;
    std::vector<unsigned> handles;
};

// A program that takes one of each kind of thing the platform keeps and
// gives none of it back.
RunSeen leakingRun(HLOCAL earlierMemory) {
    RunSeen seen;
    ScriptedHost host;
    runProgram(host, [&](HINSTANCE instance) {
        seen.objectsAtStart = inspect::objects();
        seen.helpRequestsAtStart = inspect::helpRequests().size();
        seen.resourcesAtStart = kernel::liveResourceCount();
        seen.procInstancesAtStart = kernel::liveProcInstanceCount();
        seen.earlierMemoryLocks = earlierMemory && LocalLock(earlierMemory) != nullptr;

        HLOCAL memory = LocalAlloc(LMEM_FIXED, 16);
        HRSRC found = FindResource(instance, "Outer", RT_DIALOG);
        seen.handles = {
            HANDLE_VALUE(instance),
            HANDLE_VALUE(GetStockObject(WHITE_BRUSH)),
            HANDLE_VALUE(CreateSolidBrush(RGB(1, 2, 3))),
            HANDLE_VALUE(CreateCompatibleDC(nullptr)),
            HANDLE_VALUE(memory),
            HANDLE_VALUE(LoadMenu(instance, "TestMenu")),
            HANDLE_VALUE(found),
            HANDLE_VALUE(LoadResource(instance, found)),
        };
        MakeProcInstance(reinterpret_cast<FARPROC>(&quietBox), instance);
        WinHelp(nullptr, "LEFT.HLP", HELP_QUIT, 0);
        boxHandles = &seen.handles;
        DialogBox(instance, "Outer", nullptr, quietBox);
        boxHandles = nullptr;
        return 0;
    });
    return seen;
}

TEST(TwoRuns, TheSecondStartsFromNothingAndIsHandedTheSameHandles) {
    RunSeen first = leakingRun(nullptr);
    ASSERT_EQ(first.handles.size(), 10u);
    for (unsigned h : first.handles) EXPECT_NE(h, 0u);
    EXPECT_EQ(platform::lastRunLeftovers().brush, 1);
    EXPECT_EQ(platform::lastRunLeftovers().dc, 1);
    EXPECT_EQ(platform::lastRunLeftovers().procinstance, 1);
    ASSERT_EQ(platform::lastRunHelpRequests().size(), 1u);
    EXPECT_EQ(platform::lastRunHelpRequests()[0].file, "LEFT.HLP");

    RunSeen second = leakingRun(MAKE_HANDLE(HLOCAL, first.handles[4]));
    EXPECT_EQ(second.objectsAtStart.brush, 0);
    EXPECT_EQ(second.objectsAtStart.bitmap, 0);
    EXPECT_EQ(second.objectsAtStart.dc, 0);
    EXPECT_EQ(second.helpRequestsAtStart, 0u);
    EXPECT_EQ(second.resourcesAtStart, 0);
    EXPECT_EQ(second.procInstancesAtStart, 0);
    EXPECT_FALSE(second.earlierMemoryLocks);
    EXPECT_EQ(second.handles, first.handles);
}

}  // namespace
