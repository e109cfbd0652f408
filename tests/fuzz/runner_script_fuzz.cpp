// Any bytes as a script for the runner, carried out against the live
// program: every command with any arguments, on whatever box is open.
// The run ends with one of the runner's statuses, and every dump is one
// JSON object of the screen. Screenshots go to this target's own folder,
// whatever path the script names.

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/runner.h"
#include "hosts/headless/script.h"
#include "platform/run.h"
#include "tests/temp_folder.h"

const kernel::ResourceTable& tolvaneResources();

namespace {

// Made on first use, removed at exit.
const std::string& folder() {
    static const TempFolder made;
    return made.path;
}

// The script's lines as the runner will take them, but that a screenshot
// is written into the folder.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (i == 0 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        std::optional<std::vector<std::string>> words = headless::splitLine(line, nullptr);
        if (words && !words->empty() && (*words)[0] == "screenshot") lines[i] = "screenshot " + folder() + "/shot.png";
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (folder().empty()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> lines = linesOf({reinterpret_cast<const char*>(data), size});
    bool dumpsWellFormed = true;
    headless::Runner runner(std::move(lines), [&](const std::string& dump) {
        nlohmann::json j = nlohmann::json::parse(dump, nullptr, false);
        if (j.is_discarded() || !j.is_object() || j["screen"] != nlohmann::json::array({640, 480}))
            dumpsWellFormed = false;
    });
    platform::Program program{WinMain, &tolvaneResources(), TOLVANE_BINARY};
    int status = platform::run(runner, program, {640, 480});
    if (status == 0) status = runner.finish();
    if (!dumpsWellFormed) std::abort();
    if (status != 0 && status != headless::kScriptFailed) std::abort();
    return 0;
}
