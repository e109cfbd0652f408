// Every box opened and closed COUNT times, and every result box repainted
// COUNT times, through the script runner; the live objects must be back at
// the main screen's own after each close, unchanged by each repaint, and
// the resident memory must not grow.
//
//   stress [COUNT [TEMPLATE]]     (10000 times, every box, by default)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hosts/headless/runner.h"
#include "platform/user/windows/system.h"
#include "tests/soak/live_objects.h"
#include "tests/soak/memory_check.h"
#include "tests/soak/probe_run.h"

namespace {

struct Box {
    const char* name;   // its template
    const char* open;   // lines from the main screen to the box
    const char* close;  // lines from the box back to the main screen
};

// Input boxes close with their Cancel; result boxes, the documents, the
// message and About boxes on Enter (their Exit).
const Box boxes[] = {
    {"COILBOXA", "click Spoolsmith", "click Cancel"},
    {"CAPBOXA", "click \"Cap Code Reader\"", "click Cancel"},
    {"DIPBOXA", "click \"Universal Diplexer\"", "click Cancel"},
    {"POWERBOXA", "click \"Power Converter\"", "click Cancel"},
    {"VFOBOXA", "click \"Universal VFO\"", "click Cancel"},
    {"XLBOX", "click \"Universal VFO\"\nclick XL", "key Enter\nclick Cancel"},
    // The input error's message box takes its input box with it.
    {"MESSAGEBOX", "click Spoolsmith\nkey Enter", "key Enter"},
    {"BIBBOX", "click Articles", "key Enter"},
    {"LISTBOX", "click \"Future Versions\"", "key Enter"},
    {"ABOUTBOX", "menu Help About...", "key Enter"},
    {"COILBOXB", "click Spoolsmith\ntype 10\nkey Enter", "key Enter\nclick Cancel"},
    {"CAPBOXB", "click \"Cap Code Reader\"\ntype 47\nclick 3\nclick K\nkey Enter", "key Enter\nclick Cancel"},
    {"DIPBOXB", "click \"Universal Diplexer\"\ntype 7.0\nkey Enter", "key Enter\nclick Cancel"},
    {"POWERBOXB", "click \"Power Converter\"\ntype 10\nkey Enter", "key Enter\nclick Cancel"},
    {"VFOBOXB", "click \"Universal VFO\"\nclick #607\ntype 7.0\nclick #608\ntype 7.2\nclick #609\ntype 100\nkey Enter",
     "key Enter\nclick Cancel"},
};

void addLines(std::vector<std::string>& lines, const std::string& text) {
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
}

[[noreturn]] void failure(const std::string& what) {
    std::fprintf(stderr, "stress: %s\n", what.c_str());
    std::exit(1);
}

std::optional<inspect::Window> windowOf(const std::string& name) {
    for (const inspect::Window& w : inspect::windows())
        if (w.templateName == name) return w;
    return std::nullopt;
}

// One box's COUNT opens and closes. At each idle moment (a dump) the box is
// checked to be open, or everything to be closed again, in turn.
void openAndClose(const Box& box, size_t count, MemoryCheck& memory) {
    std::vector<std::string> lines{"dump"};
    for (size_t i = 0; i < count; ++i) {
        addLines(lines, box.open);
        lines.push_back("dump");
        addLines(lines, box.close);
        lines.push_back("dump");
    }
    size_t idle = 0;
    runProbed(std::move(lines), [&](headless::Runner&) {
        bool shouldBeOpen = idle++ % 2 == 1;
        if (shouldBeOpen && !windowOf(box.name))
            failure(std::string(box.name) + " did not open, time " + std::to_string(idle / 2));
        if (!shouldBeOpen) {
            if (openBoxes() != 0) failure(std::string(box.name) + " did not close, time " + std::to_string(idle / 2));
            if (!(inspect::objects() == mainScreenObjects()))
                failure(std::string(box.name) + " closed leaves " + describe(inspect::objects()));
        }
        if (std::string problem = memory.sample(idle / 2); !problem.empty()) failure(problem);
    });
    if (idle != 2 * count + 1) failure(std::string(box.name) + ": the program ended early");
}

// A result box's COUNT repaints: invalidated at one idle moment, painted by
// the next (each paint records anew what the window drew), with
// the same lines and the same live objects each time.
void repaint(const Box& box, size_t count, MemoryCheck& memory) {
    std::vector<std::string> lines;
    addLines(lines, box.open);
    // A dump alone gives the program nothing to do, and the runner would
    // take the next line at once; a move of the mouse over the desktop
    // hands control back to the program, which paints before it is idle.
    for (size_t i = 0; i <= count; ++i) {
        lines.push_back("dump");
        lines.push_back("mouse move 0 0");
    }
    addLines(lines, box.close);
    lines.push_back("dump");
    size_t idle = 0;
    std::vector<std::string> firstText;
    inspect::Objects firstObjects{};
    unsigned lastPaints = 0;
    runProbed(std::move(lines), [&](headless::Runner&) {
        ++idle;
        if (idle == count + 2) {
            if (!(inspect::objects() == mainScreenObjects())) failure(std::string(box.name) + " left objects");
            return;
        }
        std::optional<inspect::Window> w = windowOf(box.name);
        if (!w) failure(std::string(box.name) + " did not open");
        const user::Window* window = user::find(w->handle);
        if (window->paintsRecorded == lastPaints || !window->update.empty())
            failure(std::string(box.name) + " was not repainted, time " + std::to_string(idle));
        lastPaints = window->paintsRecorded;
        std::vector<std::string> text;
        for (const inspect::TextOutCall& t : w->text) text.push_back(t.text);
        if (idle == 1) {
            if (text.empty()) failure(std::string(box.name) + " painted no text");
            firstText = text;
            firstObjects = inspect::objects();
        } else {
            if (text != firstText)
                failure(std::string(box.name) + " painted other lines, repaint " + std::to_string(idle));
            if (!(inspect::objects() == firstObjects))
                failure(std::string(box.name) + " repainted holds " + describe(inspect::objects()));
        }
        if (std::string problem = memory.sample(idle); !problem.empty()) failure(problem);
        InvalidateRect(MAKE_HANDLE(HWND, w->handle), nullptr, TRUE);
    });
    if (idle != count + 2) failure(std::string(box.name) + ": the program ended early");
}

}  // namespace

int main(int argc, char** argv) {
    size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 10000;
    std::string only = argc > 2 ? argv[2] : "";
    auto chosen = [&](const Box& box) { return only.empty() || only == box.name; };
    // Each run's memory is judged on its own: its script, made before it
    // starts, is part of its first level.
    long peak = 0, mostGrowth = 0;
    auto judged = [&](MemoryCheck& memory) {
        peak = std::max(peak, memory.peak());
        mostGrowth = std::max(mostGrowth, memory.growth());
    };
    for (const Box& box : boxes) {
        if (!chosen(box)) continue;
        MemoryCheck openings(count);
        openAndClose(box, count, openings);
        judged(openings);
        std::printf("stress: %-10s opened and closed %zu times\n", box.name, count);
        if (std::string(box.name).back() == 'B') {
            MemoryCheck paints(count);
            repaint(box, count, paints);
            judged(paints);
            std::printf("stress: %-10s repainted %zu times\n", box.name, count);
        }
    }
    std::printf("stress: objects back at the main screen's own (%s) after every close\n",
                describe(mainScreenObjects()).c_str());
    std::printf("stress: peak resident memory %.1f MB, most growth past a run's first fifth %.2f MB\n",
                double(peak) / 1e6, double(mostGrowth) / 1e6);
    return 0;
}
