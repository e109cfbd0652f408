// What the help window shows and where its Back and History buttons go: the
// open help file, the topic on view with its scroll position, the visits
// before it, and the topics seen since the file was opened.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/help/help_file.h"

namespace help {

class Navigator {
public:
    // The most visits Back remembers; older ones are forgotten, so a long
    // session does not grow without end.
    static constexpr size_t kMaxVisits = 200;
    // The most topics History lists, the latest ones.
    static constexpr size_t kMaxHistory = 40;

    // Opens a file with no topic on view yet, forgetting the visits of the
    // last one; the first topic shown then has nothing to go back to.
    void open(HelpFile file);
    // Shows a topic, the one on view going onto the Back stack; showing the
    // topic already on view only scrolls it back to its top. False, and
    // nothing changes, when there is no such topic.
    bool showTopic(std::string_view id);
    // Shows the topic of a keyword (compared without regard to case).
    bool showKeyword(std::string_view keyword);
    // Shows the index topic, as the Contents button does.
    bool showIndex();
    // Goes back to the previous visit and its scroll position.
    bool back();
    bool canGoBack() const;

    // The topics seen since the file was opened, in the order they were
    // seen, the most recent first (the one on view among them): a topic
    // seen again, by a link, a button or Back, is listed again. Showing the
    // topic already on view is no new sighting.
    std::vector<const Topic*> history() const;

    const HelpFile* file() const;
    const Topic* current() const;  // null before a topic is shown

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
    void seen(size_t topic);

    std::optional<HelpFile> file_;
    std::optional<Visit> current_;
    std::deque<Visit> backStack_;
    std::deque<size_t> seen_;  // topic indexes in the order seen, the most recent last
};

}  // namespace help
