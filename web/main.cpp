// tolvane.wasm's entry: the page calls tolvane_run once the module is set up
// (and again while the module resumes from a wait, as Asyncify does it).
#include "platform/run.h"
#include "web_host.h"

const kernel::ResourceTable& tolvaneResources();

// Where the program file "is": the help file beside it is the page's
// TOLVANE.HLP, which the page offers in the folder /tolvane.
constexpr const char* kModulePath = "/tolvane/TOLVANE.EXE";

extern "C" __attribute__((export_name("tolvane_run"))) int tolvaneRun(int width, int height) {
    host::WebHost web;
    platform::Program program{WinMain, &tolvaneResources(), kModulePath};
    return platform::run(web, program, {width, height});
}
