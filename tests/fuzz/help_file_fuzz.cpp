// Any bytes as a compiled help file: refused with a reason, or read into
// topics whose links and look-ups are safe to follow.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/help/help_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<help::HelpFile> file = help::parseHelpFile(std::span<const uint8_t>(data, size), &error);
    if (!file) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const help::Topic& topic : file->topics) {
        if (file->find(topic.id) == nullptr) std::abort();
        for (const help::Link& link : help::linksOf(topic)) file->find(link.target);
        for (const std::string& keyword : topic.keywords) file->findKeyword(keyword);
    }
    file->find(file->indexTopic);
    return 0;
}
