// Any bytes as a script for the runner, carried out against the live
// program: every command with any arguments, on whatever box is open, on a
// screen of the size a first line "# screen WxH" names (640 x 480 without
// one; 64 to 1024 each way, the small end of what --screen takes, where
// windows no longer fit: a larger screen only adds room around them and
// time to each run). The run ends with one of the runner's statuses; every
// dump is one JSON object of that screen, and at every dump and once more
// at the script's end the program holds no more objects than its main
// screen and its open boxes own. Screenshots go to this target's own
// folder, whatever path the script names.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/runner.h"
#include "hosts/headless/script.h"
#include "platform/run.h"
#include "tests/soak/live_objects.h"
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

// The screen a first line "# screen WxH" asks for, each side taken into
// the range fuzzed.
platform::ScreenSize screenOf(const std::vector<std::string>& lines) {
    platform::ScreenSize size{640, 480};
    constexpr std::string_view kHeader = "# screen ";
    if (lines.empty() || !lines[0].starts_with(kHeader)) return size;
    const char* at = lines[0].data() + kHeader.size();
    const char* end = lines[0].data() + lines[0].size();
    int w = 0, h = 0;
    auto [afterW, badW] = std::from_chars(at, end, w);
    if (badW != std::errc() || afterW == end || *afterW != 'x') return size;
    auto [afterH, badH] = std::from_chars(afterW + 1, end, h);
    if (badH != std::errc()) return size;
    return {std::clamp(w, 64, 1024), std::clamp(h, 64, 1024)};
}

void checkObjects() {
    const int boxes = openBoxes();
    if (!within(inspect::objects(), objectBudget(boxes))) std::abort();
    if (boxes == 0 && !(inspect::objects() == mainScreenObjects())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (folder().empty()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> lines = linesOf({reinterpret_cast<const char*>(data), size});
    const platform::ScreenSize screen = screenOf(lines);
    lines.push_back("dump");  // the objects held once the script is done
    bool dumpsWellFormed = true;
    headless::Runner runner(std::move(lines), [&](const std::string& dump) {
        nlohmann::json j = nlohmann::json::parse(dump, nullptr, false);
        if (j.is_discarded() || !j.is_object() || j["screen"] != nlohmann::json::array({screen.width, screen.height}))
            dumpsWellFormed = false;
        checkObjects();
    });
    platform::Program program{WinMain, &tolvaneResources(), TOLVANE_BINARY};
    int status = platform::run(runner, program, screen);
    if (status == 0) status = runner.finish();
    if (!dumpsWellFormed) std::abort();
    if (status != 0 && status != headless::kScriptFailed) std::abort();
    return 0;
}
