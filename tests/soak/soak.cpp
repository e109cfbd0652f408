// The random-input soak: a seeded stream of clicks, drags, keys, typing and
// pastes played into the real program through the script runner, checking
// between every two steps that the program is idle, holds no more objects
// than its open boxes own, and, over the run, that its memory stays put.
// When the program ends (Alt+F4, Exit) it is started again and the run goes
// on.
//
//   soak [EVENTS] [SEED]     (3000 and 1 by default)
//
// Exits 0 and prints the figures when every check held; otherwise prints
// the step and the check that failed and aborts.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "hosts/headless/runner.h"
#include "tests/soak/event_source.h"
#include "tests/soak/live_objects.h"
#include "tests/soak/memory_check.h"
#include "tests/soak/probe_run.h"

namespace {

// A step still running after this long is a hang.
constexpr unsigned stepSeconds = 20;
// Events in one run's script at most.
constexpr size_t stretch = 20000;

void onAlarm(int) {
    const char message[] = "soak: a step did not come back to idle within the time allowed (hang)\n";
    ssize_t ignored = write(2, message, sizeof message - 1);
    (void)ignored;
    std::abort();
}

[[noreturn]] void failure(size_t step, const std::vector<SoakEvent>& events, const std::string& what) {
    std::fprintf(stderr, "soak: after event %zu (%s): %s\n", step, step ? events[step - 1].line.c_str() : "start",
                 what.c_str());
    std::abort();
}

}  // namespace

int main(int argc, char** argv) {
    size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 3000;
    uint32_t seed = argc > 2 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : 1;
    EventSource source(seed);
    std::vector<SoakEvent> events(count);
    for (SoakEvent& e : events) e = source.next();

    std::signal(SIGALRM, onAlarm);
    MemoryCheck memory(count);
    inspect::Objects peak{};
    int mostBoxes = 0, runs = 0, emptyIdles = 0;
    std::set<std::string> seen;  // templates of the boxes that were open
    size_t start = 0;
    auto began = std::chrono::steady_clock::now();
    while (start < count) {
        ++runs;
        // A dump before each event: the probe runs at every idle moment.
        // A run's script holds a bounded stretch of the events, so that a
        // restart does not copy the rest of a long soak; at its end the
        // runner stops the program and the next run takes the next stretch.
        std::vector<std::string> lines{"dump"};
        size_t end = std::min(count, start + stretch);
        for (size_t i = start; i < end; ++i) {
            lines.push_back(events[i].line);
            lines.push_back("dump");
        }
        ProbeRun run = runProbed(std::move(lines), [&](headless::Runner& runner) {
            size_t done = start;  // events carried out so far; the next one to run
            alarm(stepSeconds);
            int boxes = openBoxes();
            for (const inspect::Window& w : inspect::windows())
                if (w.templateName) seen.insert(*w.templateName);
            inspect::Objects live = inspect::objects();
            if (!within(live, objectBudget(boxes)))
                failure(done, events,
                        "live objects " + describe(live) + " above what " + std::to_string(boxes) + " open boxes own");
            if (boxes == 0) {
                ++emptyIdles;
                if (!(live == mainScreenObjects()))
                    failure(done, events, "with every box closed, live objects " + describe(live));
            }
            mostBoxes = std::max(mostBoxes, boxes);
            peak = {std::max(peak.brush, live.brush), std::max(peak.bitmap, live.bitmap),
                    std::max(peak.palette, live.palette), std::max(peak.dc, live.dc), std::max(peak.icon, live.icon),
                    std::max(peak.procinstance, live.procinstance), std::max(peak.pen, live.pen),
                    std::max(peak.font, live.font)};
            if (std::string problem = memory.sample(done); !problem.empty()) failure(done, events, problem);
            if (done < count && events[done].paste) runner.setClipboardText(events[done].clipboard);
            // Should that event end the program, the next run starts after it.
            start = done + 1;
        });
        alarm(0);
        if (run.status != 0) failure(start, events, "the program or the runner ended with status " + std::to_string(run.status));
        if (run.idles == 0) failure(start, events, "the program never came to idle");
        if (start > end) start = end;  // the stretch ran out, no event ended the program
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("soak: %zu events, seed %u, %.1f s, %.0f events/s, %d program runs\n", count, seed, seconds,
                double(count) / seconds, runs);
    std::printf("soak: peak resident memory %.1f MB (%s), most boxes open at once %d, idle moments with none open %d\n",
                double(memory.peak()) / 1e6, memory.summary().c_str(), mostBoxes, emptyIdles);
    std::printf("soak: peak live objects %s\n", describe(peak).c_str());
    std::string boxes;
    for (const std::string& name : seen) boxes += " " + name;
    std::printf("soak: boxes seen (%zu):%s\n", seen.size(), boxes.c_str());
    return 0;
}
