// The help engine's state: the requests WinHelp has had, and the help
// window with what it shows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "help_history.h"
#include "help_layout.h"
#include "help_paint.h"
#include "platform/help/winhelp.h"
#include "win16.h"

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

    // The topic on view laid out for the window's width; laid out again only
    // when the topic or the width changes.
    Layout lines;
    std::vector<LinkStop> stops;
    Topic errorTopic;  // the reason a file could not be read, which the layout may show
    int laidWidth = -1;
    bool stale = true;
    size_t layouts = 0;
    int focusedStop = -1;  // the link Tab has reached, -1 for none

    // The Search box's keywords, sorted, each with its topic, and the topic
    // its lower list shows.
    std::vector<std::pair<std::string, size_t>> keywords;
    std::optional<size_t> listedTopic;
    bool fieldFollowsList = false;  // the field is being set from the list
    WORD box = 0;                   // the engine's box open over the help window, or 0
};

}  // namespace help
