#include "platform/run.h"

#include "platform/bwcc/bwcc.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/help/winhelp.h"
#include "platform/user/icon.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/module.h"
#include "platform/kernel/resource.h"
#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/menu.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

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

}  // namespace

Leftovers leftovers{};

static void releaseProgram() {
    gdi::ObjectCounts c = gdi::objects().programCounts();
    leftovers = {c.brush, c.pen, c.font, c.bitmap, c.palette, gdi::programDcCount(), user::programIconCount(),
                 kernel::liveProcInstanceCount()};
    gdi::releaseProgramDcs();
    gdi::objects().releaseProgramObjects();
    user::releaseIcons();
    kernel::releaseModuleState();
}

Leftovers lastRunLeftovers() { return leftovers; }

int run(host::Host& host, const Program& program, ScreenSize screen) {
    user::SystemScope scope(host, screen.width, screen.height);
    help::resetEngine();
    registerClasses();
    makeDesktop();
    WORD moduleHandle = kernel::handles().allocate(kernel::HandleKind::Module);
    HINSTANCE instance = MAKE_HANDLE(HINSTANCE, moduleHandle);
    if (program.resources) kernel::registerModule(instance, *program.resources);
    kernel::setModuleFileName(program.modulePath);
    char commandLine[1] = {0};
    int status = 0;
#if __cpp_exceptions
    try {
        status = program.winMain(instance, nullptr, commandLine, SW_SHOWNORMAL);
    } catch (const host::Stop& stop) {
        status = stop.exitCode;
    }
#else
    // Built without exceptions (the browser): no host there stops a run.
    status = program.winMain(instance, nullptr, commandLine, SW_SHOWNORMAL);
#endif
    // Windows of the program still open go before what they refer to.
    for (WORD h : std::vector<WORD>(user::sys().topLevels)) user::destroyWindow(h);
    releaseProgram();
    kernel::unregisterModule(instance);
    kernel::handles().release(moduleHandle);
    return status;
}

}  // namespace platform
