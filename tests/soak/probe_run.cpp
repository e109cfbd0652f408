/*
 * Plays a script into the program through a headless runner, handing each idle moment to the
 * caller's callback. The run is synchronous, so the returned status and idle count are final.
 */
#include "tests/soak/probe_run.h"

#include <unistd.h>
#include <fstream>

#include "hosts/headless/runner.h"
#include "platform/run.h"

const kernel::ResourceTable& tolvaneResources();

ProbeRun runProbed(std::unique_ptr<headless::ScriptInput> script, const IdleProbe& atIdle, ProgramEntry entry) {
    ProbeRun result;
    // The callback is built before the runner it must pass on, so it captures this pointer by
    // reference; it has to be set before platform::run.
    headless::Runner* self = nullptr;
    headless::Runner runner(std::move(script), [&](const std::string&) {
        ++result.idles;
        atIdle(*self);
    });
    self = &runner;
    platform::Program program{entry, &tolvaneResources(), TOLVANE_BINARY};
    result.status = platform::run(runner, program, {640, 480});
    return result;
}

ProbeRun runProbed(std::vector<std::string> lines, const IdleProbe& atIdle) {
    return runProbed(headless::linesInput(std::move(lines)), atIdle, WinMain);
}

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    // The fields count pages: 500 resident pages of 4096 bytes give 2,048,000.
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

std::string quoteWord(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}
