// tolvane-calc: the calculators of Tolvane on the command line.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calc_cli/command_line.h"

int main(int argc, char** argv) {
    // A closed pipe is a failed write to report, not a silent end.
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    const calccli::Outcome outcome = calccli::runCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    std::fputs(outcome.err.c_str(), stderr);
    if (outcome.out.empty()) return outcome.status;
    // A write the system refuses (a full disk, a closed pipe) is said on
    // standard error and gives its own status.
    if (std::fwrite(outcome.out.data(), 1, outcome.out.size(), stdout) == outcome.out.size() &&
        std::fflush(stdout) == 0)
        return outcome.status;
    std::fprintf(stderr, "tolvane-calc: cannot write the output: %s\n", std::strerror(errno));
    return calccli::kNotWritten;
}
