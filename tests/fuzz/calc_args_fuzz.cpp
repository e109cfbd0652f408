// Any bytes as tolvane-calc's command line, its words split at NUL bytes:
// it ends with a status it documents, never its internal fault; a result
// goes to standard output (one JSON object with --json); a refusal gives
// the input box's error text or the one line of a value that is not a
// number, and a wrong command line says what is wrong, both on standard
// error, with --json a JSON object saying why on standard output.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "calc_cli/command_line.h"
#include "calc_cli/report.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// A refusal or a wrong command line writes nothing on standard output but,
// with --json, one JSON object saying why.
bool jsonOnlyIfAsked(bool asked, const std::string& out) {
    if (out.empty()) return true;
    if (!asked) return false;
    const nlohmann::json j = nlohmann::json::parse(out, nullptr, false);
    return !j.is_discarded() && j.is_object() && out.back() == '\n';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (size_t at = 0; at <= text.size() && args.size() < 64;) {
        size_t end = std::min(text.find('\0', at), text.size());
        args.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    if (!text.empty() && text.back() == '\0') args.pop_back();
    const calccli::Outcome outcome = calccli::runCommandLine(args);
    // Words from the calculator's name on, and whether --json was asked for
    // before it or among its options.
    const auto named = std::find_if(args.begin(), args.end(), [](const std::string& a) { return a != "--json"; });
    const std::vector<std::string> rest(named, args.end());
    const bool json =
        named != args.begin() || (rest.size() > 1 && std::find(rest.begin() + 1, rest.end(), "--json") != rest.end());
    switch (outcome.status) {
        case 0:
        case calccli::kDesignError: {
            check(!outcome.out.empty() && outcome.out.back() == '\n');
            const bool asked = json && !rest.empty() &&
                               std::none_of(rest.begin() + 1, rest.end(),
                                            [](const std::string& a) { return a == "--help" || a == "-h"; });
            if (asked && rest[0] != "--help" && rest[0] != "-h" && rest[0] != "--version") {
                nlohmann::json j = nlohmann::json::parse(outcome.out, nullptr, false);
                check(!j.is_discarded() && j.is_object());
            }
            break;
        }
        case calccli::kRefused:
            check(outcome.err.find(calccli::InputErrorText() + "\n") != std::string::npos);
            check(outcome.err.ends_with("\n") && jsonOnlyIfAsked(json, outcome.out));
            break;
        case calccli::kWrongCommandLine:
            check(outcome.err.ends_with("\n") && jsonOnlyIfAsked(json, outcome.out));
            // No calculator named (nothing, or --json alone) gives the usage.
            check(outcome.err.starts_with(rest.empty() ? "usage: " : "tolvane-calc: "));
            break;
        default:
            check(false);  // the internal fault, or a status no one documents
    }
    return 0;
}
