// tolvane-calc's command line carried out: what it writes to standard output
// and to standard error, and its exit status. main writes the two texts.
#pragma once

#include <string>
#include <vector>

namespace calccli {

// The exit statuses, as the manual page lists them.
constexpr int kRefused = 1;
constexpr int kWrongCommandLine = 2;
constexpr int kDesignError = 3;
constexpr int kNotWritten = 4;
constexpr int kInternalFault = 70;

struct Outcome {
    int status = 0;
    std::string out;  // for standard output
    std::string err;  // for standard error, written first
};

// args: the words after the program's name.
Outcome runCommandLine(const std::vector<std::string>& args);

}  // namespace calccli
