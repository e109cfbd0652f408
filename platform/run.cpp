#include "platform/run.h"

#include "platform/bwcc/bwcc.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/help/engine.h"
#include "platform/help/winhelp.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/module.h"
#include "platform/kernel/resource.h"
#include "platform/state.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/menus/menu.h"
#include "platform/user/windows/icon.h"
#include "platform/user/windows/paint.h"
#include "platform/user/windows/window.h"

namespace platform {
namespace {

void registerClasses() {
    user::registerDesktopClass();
    user::registerDialogClass();
    user::registerButtonClass();
    user::registerStaticClass();
    user::registerListBoxClass();
    user::registerEditClass();
    user::registerMenuClass();
    bwcc::registerClasses();
    help::registerHelpWindowClass();
}

void makeDesktop() {
    user::System& s = user::sys();
    user::CreateParams p;
    p.className = "#32769";
    p.style = WS_POPUP;
    p.rect = {0, 0, s.screen.width, s.screen.height};
    p.engine = true;
    WORD d = user::createWindow(p);
    std::erase(s.topLevels, d);
    s.desktop = d;
    if (user::Window* w = user::find(d)) {
        w->style |= WS_VISIBLE;
        w->ncDirty = false;
        user::invalidateClient(*w, nullptr, true);
    }
}

// How the last run ended, kept once its State has gone so that its caller
// can look; the next run starts it afresh.
struct LastRun {
    Leftovers leftovers{};
    std::vector<help::Request> helpRequests;
};

LastRun& lastRun() {
    static LastRun last;
    return last;
}

// What the program still holds once its windows are gone; its State lets
// all of it go.
Leftovers countLeftovers() {
    gdi::ObjectCounts c = gdi::objects().programCounts();
    return {c.brush,
            c.pen,
            c.font,
            c.bitmap,
            c.palette,
            gdi::programDcCount(),
            user::programIconCount(),
            kernel::liveProcInstanceCount()};
}

}  // namespace

Leftovers lastRunLeftovers() { return lastRun().leftovers; }
const std::vector<help::Request>& lastRunHelpRequests() { return lastRun().helpRequests; }

int run(host::Host& host, const Program& program, ScreenSize screen) {
    lastRun() = LastRun{};
    StateScope scope(host, screen.width, screen.height);
    registerClasses();
    makeDesktop();
    WORD moduleHandle = kernel::handles().allocate(kernel::HandleKind::Module);
    HINSTANCE instance = MAKE_HANDLE(HINSTANCE, moduleHandle);
    if (program.resources) kernel::registerModule(instance, *program.resources);
    kernel::setModuleFileName(program.modulePath);
    char commandLine[1] = {0};
    int status = program.winMain(instance, nullptr, commandLine, SW_SHOWNORMAL);
    // A host that ended the run gives its status, whatever WinMain made of it.
    if (user::sys().hostQuit) status = user::sys().hostStatus;
    // Windows of the program still open go before what they refer to.
    for (WORD h : std::vector<WORD>(user::sys().topLevels)) user::destroyWindow(h);
    lastRun() = LastRun{countLeftovers(), scope.get().help->log};
    return status;
}

}  // namespace platform
