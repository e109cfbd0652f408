// Starting the program on the platform: one run of WinMain on a virtual
// screen that a host shows.
#pragma once

#include <string>
#include <vector>

#include "platform/help/winhelp.h"
#include "platform/host.h"
#include "platform/kernel/resource_table.h"
#include "win16.h"

namespace platform {

struct Program {
    int(PASCAL* winMain)(HINSTANCE, HINSTANCE, LPSTR, int) = nullptr;
    const kernel::ResourceTable* resources = nullptr;
    std::string modulePath;  // the program file's full path
};

struct ScreenSize {
    int width = 640;
    int height = 480;
};

// Runs WinMain to its end, or until the host ends the run (a Quit event),
// and returns the exit status: WinMain's, or the host's when it ended the
// run. All the platform holds is made for the run and goes with it.
int run(host::Host& host, const Program& program, ScreenSize screen);

// What the program of the last run still held when it ended, by kind; the
// platform releases all of it at the end of the run.
struct Leftovers {
    int brush, pen, font, bitmap, palette, dc, icon, procinstance;
};
Leftovers lastRunLeftovers();
// The help requests the last run made, in order.
const std::vector<help::Request>& lastRunHelpRequests();

}  // namespace platform
