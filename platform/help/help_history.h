// What the help window shows and where its Back button goes: the open help
// file, the topic on view with its scroll position, and the visits before it.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/help/help_file.h"

namespace help {

class Navigator {
public:
    // Opens a file on its index topic, forgetting the visits of the last one.
    void open(HelpFile file);
    // Shows a topic, the one on view going onto the Back stack; showing the
    // topic already on view only scrolls it back to its top. False, and
    // nothing changes, when there is no such topic.
    bool showTopic(std::string_view id);
    // Shows the topic of a keyword (compared without regard to case).
    bool showKeyword(std::string_view keyword);
    // Shows the index topic, as the Index button does.
    bool showIndex();
    // Goes back to the previous visit and its scroll position.
    bool back();
    bool canGoBack() const;

    const HelpFile* file() const;
    const Topic* current() const;  // null before a file is opened

    // The first line of the topic on view that the window shows, kept for
    // each visit so that Back returns to where the reader was.
    int topLine() const;
    void setTopLine(int line);

private:
    struct Visit {
        size_t topic;  // index into file_->topics
        int topLine;
    };
    bool go(const Topic* topic);

    std::optional<HelpFile> file_;
    std::optional<Visit> current_;
    std::vector<Visit> backStack_;
};

}  // namespace help
