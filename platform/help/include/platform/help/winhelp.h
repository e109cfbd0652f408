// The help engine: WinHelp's requests, their log, and the help window that
// shows topics on the same screen as the program.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace help {

struct Request {
    std::string command;  // "HELP_KEY", "HELP_INDEX", ...
    std::string file;     // as passed
    std::string data;     // the keyword, or the numbers the command carries
};

// The latest requests, oldest first; a few hundred are kept.
const std::vector<Request>& requests();
// How many times the help window has laid out a topic, for the tests that
// hold it to once per topic and width.
size_t layoutsDone();
void registerHelpWindowClass();

}  // namespace help
