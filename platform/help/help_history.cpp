/*
 * Keeps visits as indexes into the open file's topics, each with its scroll line. The show calls
 * look a topic up and pass it to go(), which saves the visit being left for back() to pop. Both
 * paths also record a sighting, in a separate list that going back lengthens.
 */
#include "help_history.h"

namespace help {

void Navigator::open(HelpFile file) {
    file_ = std::move(file);
    // Indexes into the old file's topics mean nothing in the new one.
    current_.reset();
    backStack_.clear();
    seen_.clear();
}

void Navigator::seen(size_t topic) {
    if (!seen_.empty() && seen_.back() == topic) return;
    seen_.push_back(topic);
    if (seen_.size() > kMaxHistory) seen_.pop_front();
}

bool Navigator::go(const Topic* topic) {
    if (!topic) return false;
    // The pointer must point into file_->topics, as its distance from the first element is the
    // index.
    size_t index = size_t(topic - file_->topics.data());
    if (current_ && current_->topic != index) {
        backStack_.push_back(*current_);
        if (backStack_.size() > kMaxVisits) backStack_.pop_front();
    }
    current_ = Visit{index, 0};
    seen(index);
    return true;
}

bool Navigator::showTopic(std::string_view id) { return file_ && go(file_->find(id)); }

bool Navigator::showKeyword(std::string_view keyword) { return file_ && go(file_->findKeyword(keyword)); }

bool Navigator::showIndex() { return file_ && go(file_->find(file_->indexTopic)); }

bool Navigator::back() {
    if (backStack_.empty()) return false;
    // Restored without go(), which would push the topic being left and reset the scroll line to 0.
    current_ = backStack_.back();
    backStack_.pop_back();
    seen(current_->topic);
    return true;
}

bool Navigator::canGoBack() const { return !backStack_.empty(); }

std::vector<const Topic*> Navigator::history() const {
    std::vector<const Topic*> out;
    for (auto it = seen_.rbegin(); it != seen_.rend(); ++it) out.push_back(&file_->topics[*it]);
    return out;
}

const HelpFile* Navigator::file() const { return file_ ? &*file_ : nullptr; }

const Topic* Navigator::current() const { return current_ ? &file_->topics[current_->topic] : nullptr; }

int Navigator::topLine() const { return current_ ? current_->topLine : 0; }

void Navigator::setTopLine(int line) {
    if (current_) current_->topLine = line < 0 ? 0 : line;
}

}  // namespace help
