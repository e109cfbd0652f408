// Any text as a line of the script runner: split into words, or refused
// with a reason; the words quoted again split back into the same words.
// Every word is also tried as a key name and as a target text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "hosts/headless/script.h"

namespace {

std::string quoted(const std::string& word) {
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view line(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<std::vector<std::string>> words = headless::splitLine(line, &error);
    headless::parseKey(line);
    headless::normalizeTarget(line);
    if (!words) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (words->empty()) return 0;
    std::string again;
    for (const std::string& word : *words) {
        headless::parseKey(word);
        if (headless::normalizeTarget(word).size() > word.size()) std::abort();
        again += quoted(word) + " ";
    }
    std::optional<std::vector<std::string>> reread = headless::splitLine(again, &error);
    if (!reread || *reread != *words) std::abort();
    return 0;
}
