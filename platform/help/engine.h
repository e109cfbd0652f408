// The help engine's state: the requests WinHelp has had, and the help
// window with what it shows.
#pragma once

#include <string>
#include <vector>

#include "platform/help/help_history.h"
#include "platform/help/winhelp.h"
#include "platform/win16.h"

namespace help {

struct Engine {
    std::vector<Request> log;
    WORD window = 0;
    Navigator nav;
    std::string openFile;  // the file on view ("" for the engine's own guide)
    std::string notice;    // a message in the engine's own words, above the topic
    std::string error;     // shown instead of a topic when no file could be read
    HELPWININFO place{14, 0, 0, 1024, 1024, 0, {0, 0}};
    bool placed = false;
    int lineCount = 0;
    bool dragging = false;
};

}  // namespace help
