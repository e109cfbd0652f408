// The help engine: WinHelp's requests, their log, and the help window that
// shows topics on the same screen as the program.
#pragma once

#include <string>
#include <vector>

namespace help {

struct Request {
    std::string command;  // "HELP_KEY", "HELP_INDEX", ...
    std::string file;     // as passed
    std::string data;     // the keyword, or the numbers the command carries
};

const std::vector<Request>& requests();
void registerHelpWindowClass();

}  // namespace help
