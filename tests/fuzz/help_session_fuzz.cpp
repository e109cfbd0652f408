// Any bytes as a help file and a session in the help window: the bytes up
// to the first NUL are written as the program's TOLVANE.HLP, loaded by the
// help window as a user opens it; each byte after it is one thing the user
// does there (Tab through the links, follow one, Back, Contents, Search
// with a word typed, History, scrolling, clicks and drags anywhere, the
// window maximised, restored and sized by its frame, the window opened
// again from the main screen's Help menu). Without a NUL the
// user does a round of each. The run ends with one of the runner's
// statuses, every dump is one JSON object, and at every dump the program
// holds no more objects than the main screen and its open boxes own.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/runner.h"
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

void check(bool ok) {
    if (!ok) std::abort();
}

// A point of the 640 x 480 screen from two bytes.
std::string point(uint8_t x, uint8_t y) { return std::to_string(x * 640 / 256) + " " + std::to_string(y * 480 / 256); }

// The lines of one thing the user does, from its byte and the bytes after
// it that it takes.
void act(std::string_view actions, size_t& at, std::vector<std::string>& lines) {
    auto next = [&] { return at < actions.size() ? uint8_t(actions[at++]) : uint8_t(0); };
    static const char* const kKeys[] = {"Tab",    "Shift+Tab", "Enter",  "Alt+B", "Alt+C",    "Escape", "Down",
                                        "Up",     "PageDown",  "PageUp", "End",   "Home",     "Alt+T",  "Space",
                                        "Ctrl+C", "F1",        "Right",  "Left",  "Ctrl+Ins", "Alt+H"};
    constexpr size_t kKeyCount = std::size(kKeys);
    const uint8_t what = next();
    if (what < kKeyCount) {
        lines.push_back(std::string("key ") + kKeys[what]);
        return;
    }
    switch ((what - kKeyCount) % 8) {
        case 0: {  // Search, a word typed, and Enter
            static const char* const kWords[] = {"", "a", "power", "zz", "coil", "the"};
            lines.push_back("key Alt+S");
            lines.push_back("type " + std::string(kWords[next() % std::size(kWords)]));
            lines.push_back("key Enter");
            return;
        }
        case 1: {  // a click
            const uint8_t x = next(), y = next();
            lines.push_back("mouse down " + point(x, y));
            lines.push_back("mouse up " + point(x, y));
            return;
        }
        case 2: {  // a double click
            const std::string p = point(next(), next());
            for (int i = 0; i < 2; ++i) {
                lines.push_back("mouse down " + p);
                lines.push_back("mouse up " + p);
            }
            return;
        }
        case 3: {  // a drag, by a frame, a caption, a scroll bar or nothing
            const uint8_t x = next(), y = next(), x2 = next(), y2 = next();
            lines.push_back("drag " + point(x, y) + " " + point(x2, y2));
            return;
        }
        case 4:  // maximised from the system menu
            lines.push_back("key Alt+Space");
            lines.push_back("key X");
            return;
        case 5:  // restored
            lines.push_back("key Alt+Space");
            lines.push_back("key R");
            return;
        case 6:  // History, a line down, and Enter
            lines.push_back("key Alt+T");
            lines.push_back("key Down");
            lines.push_back("key Enter");
            return;
        default:  // the help window opened again, from the main screen
            lines.push_back("activate Tolvane");
            lines.push_back("key Alt+H");
            lines.push_back("key I");
            lines.push_back("dump");
            return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (folder().empty()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string_view file = input.substr(0, nul);
    // Without actions of its own, a round of each.
    static const std::string kRound = [] {
        std::string round;
        for (int b = 0; b < 28; ++b) round += char(b);
        return round + std::string("\x15\x20\x60\x16\x80\x40\x17\x30\x30\x31\x90\x90\x18\x19\x1a\x1b", 16);
    }();
    const std::string_view actions = nul == std::string_view::npos ? std::string_view(kRound) : input.substr(nul + 1);
    const std::string helpPath = folder() + "/TOLVANE.HLP";
    if (std::FILE* out = std::fopen(helpPath.c_str(), "wb")) {
        check(std::fwrite(file.data(), 1, file.size(), out) == file.size());
        std::fclose(out);
    } else {
        std::abort();
    }
    // The main screen's Help menu opens the help window on the file.
    std::vector<std::string> lines{"key Alt+H", "key I", "dump"};
    for (size_t at = 0; at < actions.size() && lines.size() < 400;) act(actions, at, lines);
    lines.push_back("dump");
    bool dumpsWellFormed = true;
    headless::Runner runner(std::move(lines), [&](const std::string& dump) {
        nlohmann::json j = nlohmann::json::parse(dump, nullptr, false);
        if (j.is_discarded() || !j.is_object()) dumpsWellFormed = false;
        const int boxes = openBoxes();
        check(within(inspect::objects(), objectBudget(boxes)));
    });
    platform::Program program{WinMain, &tolvaneResources(), folder() + "/tolvane"};
    int status = platform::run(runner, program, {640, 480});
    if (status == 0) status = runner.finish();
    check(dumpsWellFormed);
    check(status == 0 || status == headless::kScriptFailed);
    return 0;
}
