// The random-input soak: a seeded stream of clicks, drags, keys, typing and
// pastes played into the real program through the script runner, all of it
// in one run of the program, checking between every two steps that the
// program is idle and holds no more objects than its open boxes own, and,
// over the run, that its memory stays put and, in a run of 10,000 events or
// more, that every box was opened.
//
//   soak [EVENTS] [SEED]     (3000 and 1 by default)
//
// The user never leaves: Exit, Alt+F4 and Close on the main screen are
// counted and refused, so that growth over a long session shows. Exits
// 0 and prints the figures when every check held; otherwise prints the
// step and the check that failed and aborts.
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "hosts/headless/runner.h"
#include "hosts/headless/script.h"
#include "shell/demo1.h"
#include "tests/soak/event_source.h"
#include "tests/soak/live_objects.h"
#include "tests/soak/memory_check.h"
#include "tests/soak/probe_run.h"

namespace {

// A step still running after this long is a hang.
constexpr unsigned stepSeconds = 20;
// Runs of at least this many events fail when a box was never opened.
constexpr size_t reachesEveryBox = 10000;

// Every window the program shows: its boxes by template, and the help window.
const char* const everyBox[] = {
    "MAINSCREEN", "MESSAGEBOX", "ABOUTBOX", "POWERBOXA", "POWERBOXB", "BIBBOX",
    "LISTBOX",    "BITMAPBOX",  "COILBOXA", "COILBOXB",  "CAPBOXA",   "CAPBOXB",
    "DIPBOXA",    "DIPBOXB",    "VFOBOXA",  "XLBOX",     "VFOBOXB",   "(help window)",
};

int refusedExits = 0;

// The main screen as the program runs it, but that its Exit command (from
// its button, its menu, Alt+F4 and the system menu's Close alike) is refused.
DWORD CALLBACK KeepRunning(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && wParam == 199) {
        ++refusedExits;
        return FALSE;
    }
    return SELECTPROC(hwnd, message, wParam, lParam);
}

int PASCAL SoakMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    hInst = instance;
    return RunBox(NULL, "MainScreen", KeepRunning);
}

void onAlarm(int) {
    const char message[] = "soak: a step did not come back to idle within the time allowed (hang)\n";
    ssize_t ignored = write(2, message, sizeof message - 1);
    (void)ignored;
    std::abort();
}

// The soak's script, made a line at a time as the runner asks for it: a
// dump (where the checks run), the next event, a dump, and so on. Each
// event is chosen when its line is read, with the program idle, so that it
// can suit the box in front of the user; nothing of the run is kept.
class SoakScript final : public headless::ScriptInput {
public:
    SoakScript(size_t count, uint32_t seed) : count_(count), source_(seed) {}
    void attach(headless::Runner& runner) { runner_ = &runner; }

    size_t read(char* buffer, size_t size, std::string&) override {
        if (pending_.empty()) {
            if (dumpNext_) {
                pending_ = "dump\n";
            } else if (done_ < count_) {
                SoakEvent e = source_.next(scene());
                if (e.paste) runner_->setClipboardText(e.clipboard);
                last_ = e.line;
                pending_ = e.line + "\n";
                ++done_;
            } else {
                return 0;
            }
            dumpNext_ = !dumpNext_;
        }
        size_t n = std::min(size, pending_.size());
        std::memcpy(buffer, pending_.data(), n);
        pending_.erase(0, n);
        return n;
    }
    size_t done() const { return done_; }
    const std::string& last() const { return last_; }

private:
    static EventSource::Scene scene() {
        EventSource::Scene scene;
        scene.menuOpen = !inspect::openMenu().empty();
        std::optional<inspect::Window> a = inspect::activeWindow();
        if (!a) return scene;
        if (a->minimized) {
            scene.box = "(icon)";
            return scene;
        }
        scene.box = a->templateName.value_or("");
        scene.canRun = [handle = a->handle](const std::string& line) {
            std::optional<std::vector<std::string>> words = headless::splitLine(line, nullptr);
            if (!words || words->size() != 2 || (*words)[0] != "click") return true;
            std::optional<inspect::Window> now = inspect::activeWindow();
            if (!now || now->handle != handle) return true;
            const std::string& target = (*words)[1];
            for (const inspect::Control& c : now->controls) {
                bool named = target[0] == '#' ? target.substr(1) == std::to_string(c.id)
                                              : headless::normalizeTarget(c.text) == headless::normalizeTarget(target);
                if (named) return inspect::pointReaching(c.rect, c.handle).has_value();
            }
            return true;
        };
        inspect::Size screen = inspect::screenSize();
        std::optional<geom::Rect> box = inspect::systemMenuBox(a->handle);
        if (box && geom::intersect(*box, {0, 0, screen.width, screen.height}) == *box) {
            scene.systemMenuX = box->left + box->width() / 2;
            scene.systemMenuY = box->top + box->height() / 2;
        }
        return scene;
    }

    size_t count_, done_ = 0;
    EventSource source_;
    headless::Runner* runner_ = nullptr;
    std::string pending_, last_ = "start";
    bool dumpNext_ = true;
};

// The soak's script lent to the runner, which owns what it reads from; the
// soak reads its figures after the run.
class Lent final : public headless::ScriptInput {
public:
    explicit Lent(headless::ScriptInput& script) : script_(script) {}
    size_t read(char* buffer, size_t size, std::string& error) override { return script_.read(buffer, size, error); }

private:
    headless::ScriptInput& script_;
};

[[noreturn]] void failure(const SoakScript& script, const std::string& what) {
    std::fprintf(stderr, "soak: after event %zu (%s): %s\n", script.done(), script.last().c_str(), what.c_str());
    std::abort();
}

}  // namespace

int main(int argc, char** argv) {
    size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 3000;
    uint32_t seed = argc > 2 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : 1;

    std::signal(SIGALRM, onAlarm);
    MemoryCheck memory(count);
    inspect::Objects peak{};
    int mostBoxes = 0, emptyIdles = 0;
    std::set<std::string> seen;
    SoakScript script(count, seed);
    bool attached = false;
    auto began = std::chrono::steady_clock::now();
    ProbeRun run = runProbed(
        std::make_unique<Lent>(script),
        [&](headless::Runner& runner) {
            if (!attached) script.attach(runner);
            attached = true;
            alarm(stepSeconds);
            int boxes = openBoxes();
            for (const inspect::Window& w : inspect::windows())
                seen.insert(w.templateName ? *w.templateName : "(help window)");
            inspect::Objects live = inspect::objects();
            if (!within(live, objectBudget(boxes)))
                failure(script,
                        "live objects " + describe(live) + " above what " + std::to_string(boxes) + " open boxes own");
            if (boxes == 0) {
                ++emptyIdles;
                if (!(live == mainScreenObjects()))
                    failure(script, "with every box closed, live objects " + describe(live));
            }
            mostBoxes = std::max(mostBoxes, boxes);
            peak = {std::max(peak.brush, live.brush),     std::max(peak.bitmap, live.bitmap),
                    std::max(peak.palette, live.palette), std::max(peak.dc, live.dc),
                    std::max(peak.icon, live.icon),       std::max(peak.procinstance, live.procinstance),
                    std::max(peak.pen, live.pen),         std::max(peak.font, live.font)};
            if (std::string problem = memory.sample(script.done()); !problem.empty()) failure(script, problem);
        },
        SoakMain);
    alarm(0);
    if (run.status != 0) failure(script, "the program or the runner ended with status " + std::to_string(run.status));
    if (script.done() != count || run.idles != count + 1)
        failure(script, "the program ended before the script (" + std::to_string(run.idles) + " idle moments)");
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("soak: %zu events, seed %u, %.1f s, %.0f events/s, one program run, %d exits refused\n", count, seed,
                seconds, double(count) / seconds, refusedExits);
    std::printf("soak: peak resident memory %.1f MB (%s), most boxes open at once %d, idle moments with none open %d\n",
                double(memory.peak()) / 1e6, memory.summary().c_str(), mostBoxes, emptyIdles);
    std::printf("soak: peak live objects %s\n", describe(peak).c_str());
    std::string names, missing;
    for (const std::string& name : seen) names += " " + name;
    for (const char* box : everyBox)
        if (!seen.count(box)) missing += std::string(" ") + box;
    std::printf("soak: boxes seen (%zu):%s\n", seen.size(), names.c_str());
    if (!missing.empty()) {
        std::fprintf(stderr, "soak: boxes never opened:%s\n", missing.c_str());
        // A run this long reaches every box; a shorter one may not.
        if (count >= reachesEveryBox) return 1;
    }
    return 0;
}
