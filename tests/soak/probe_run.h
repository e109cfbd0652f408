// Runs the real program in this process under the script runner, and calls
// back each time the runner carries out a `dump` line. The runner takes a
// line only when the program is idle, so the callback sees the program
// between steps, with every message of the last step handled; it may look
// at the platform (inspect::), call the program's API and set the runner's
// clipboard for the next step.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win16.h"

namespace headless {
class Runner;
class ScriptInput;
}  // namespace headless

struct ProbeRun {
    int status = 0;    // the program's, or the runner's 2 for a bad line
    size_t idles = 0;  // dump lines carried out
};

using IdleProbe = std::function<void(headless::Runner& runner)>;

ProbeRun runProbed(std::vector<std::string> lines, const IdleProbe& atIdle);

// The same with a script read as it goes and a program entry of the
// caller's, which may stand in for the program's WinMain.
using ProgramEntry = int(PASCAL*)(HINSTANCE, HINSTANCE, LPSTR, int);
ProbeRun runProbed(std::unique_ptr<headless::ScriptInput> script, const IdleProbe& atIdle, ProgramEntry entry);

// Resident memory of this process in bytes, from /proc/self/statm.
long residentBytes();

// A text as one word of a runner line, quoted.
std::string quoteWord(const std::string& text);
