// Painting and a box's appearance, measured inside the real program: each
// scene opens a box with a script, then the screen is repainted whole, the
// box alone is repainted, and boxes are opened from the main screen with a
// click. Each figure is printed with its floor, filling the same pixels once.
//
// Under callgrind (--collect-atstart=no) each measured stretch is collected
// on its own and dumped under its name, so the instruction counts cover
// exactly the work timed here.
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/runner.h"
#include "hosts/headless/script.h"
#include "platform/inspect.h"
#include "platform/run.h"
#include "platform/user/windows/message.h"
#include "platform/user/windows/paint.h"
#include "platform/user/windows/window.h"

const kernel::ResourceTable& tolvaneResources();

namespace {

using Clock = std::chrono::steady_clock;

double micros(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Collects instructions for one named stretch when run under callgrind.
class Measured {
public:
    explicit Measured(std::string name) : name_(std::move(name)) {
        CALLGRIND_ZERO_STATS;
        CALLGRIND_TOGGLE_COLLECT;
        start_ = Clock::now();
    }
    ~Measured() { stop(); }
    double stop() {
        if (!done_) {
            elapsed_ = micros(start_, Clock::now());
            CALLGRIND_TOGGLE_COLLECT;
            CALLGRIND_DUMP_STATS_AT(name_.c_str());
            done_ = true;
        }
        return elapsed_;
    }

private:
    std::string name_;
    Clock::time_point start_;
    double elapsed_ = 0;
    bool done_ = false;
};

// Fills a rectangle of a frame the size of the screen, pixel rows at a time:
// the least any paint of those pixels must do.
void fillOnce(gdi::Framebuffer& frame, const geom::Rect& r, gdi::Pixel colour) {
    const geom::Rect c = geom::intersect(r, {0, 0, frame.width, frame.height});
    for (int y = c.top; y < c.bottom; ++y)
        std::fill_n(frame.pixels.begin() + ptrdiff_t(y) * frame.width + c.left, c.width(), colour);
}

// A host that first plays a setup script through the script runner, then
// carries out its own steps, one each time the program is idle.
class BenchHost final : public host::Host {
public:
    using Step = std::function<void(BenchHost&)>;

    BenchHost(const std::string& script, std::deque<Step> steps)
        : runner_(lines(script), [](const std::string&) {}), steps_(std::move(steps)) {}

    bool waitEvent(host::Event& event, int timeoutMs) override {
        if (!runnerDone_) {
            runner_.waitEvent(event, timeoutMs);
            // The setup script's end hands over to the steps; its failure ends the run.
            if (event.type != host::EventType::Quit || event.status != 0) return true;
            runnerDone_ = true;
            clock_ = runner_.now() + 1000;
        }
        for (;;) {
            if (failed_) {
                event = host::quitEvent(failed_);
                return true;
            }
            if (!events_.empty()) {
                event = events_.front();
                events_.pop_front();
                return true;
            }
            if (timing_) {
                const double us = timing_->stop();
                timing_.reset();
                if (record_) record_->push_back(us);
            }
            if (steps_.empty()) {
                event = host::quitEvent(0);
                return true;
            }
            Step step = std::move(steps_.front());
            steps_.pop_front();
            step(*this);
        }
    }
    void present(const gdi::Framebuffer&) override {}
    uint32_t now() override { return runnerDone_ ? clock_ : runner_.now(); }
    std::string clipboardText() override { return {}; }
    void setClipboardText(std::string_view) override {}
    void beep() override {}

    void push(host::Event e) {
        clock_ += 10;
        e.time = clock_;
        events_.push_back(e);
    }
    // Clicks a control of the active window by its text, a second after the
    // last input so that it is never part of a double click.
    void click(const std::string& target) {
        if (!tryClick(target)) {
            std::optional<inspect::Window> a = inspect::activeWindow();
            std::cerr << "paint_bench: no control \"" << target << "\" in the active window \""
                      << (a ? a->title : std::string()) << "\"\n";
            fail();
        }
    }
    // Ends the run with status 2 once the current step is done.
    void fail() {
        failed_ = 2;
        steps_.clear();
        events_.clear();
    }
    // Closes the active box with its Cancel or Exit button.
    void closeBox() {
        if (!tryClick("Cancel")) click("Exit");
    }
    bool tryClick(const std::string& target) {
        std::optional<inspect::Window> a = inspect::activeWindow();
        if (!a) return false;
        for (const inspect::Control& c : a->controls)
            if (c.visible && headless::normalizeTarget(c.text) == headless::normalizeTarget(target)) {
                clock_ += 1000;
                const int x = (c.rect.left + c.rect.right) / 2, y = (c.rect.top + c.rect.bottom) / 2;
                for (host::EventType t :
                     {host::EventType::MouseMove, host::EventType::MouseDown, host::EventType::MouseUp})
                    push({t, x, y});
                return true;
            }
        return false;
    }
    // Starts a measurement that ends when the program is next idle.
    void timeUntilIdle(const std::string& name, std::vector<double>& into) {
        timing_.emplace(name);
        record_ = &into;
    }

private:
    static std::vector<std::string> lines(const std::string& script) {
        std::vector<std::string> out;
        std::istringstream in(script);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    headless::Runner runner_;
    bool runnerDone_ = false;
    int failed_ = 0;
    uint32_t clock_ = 0;
    std::deque<host::Event> events_;
    std::deque<Step> steps_;
    std::optional<Measured> timing_;
    std::vector<double>* record_ = nullptr;
};

bool runScene(const std::string& script, std::deque<BenchHost::Step> steps) {
    BenchHost host(script, std::move(steps));
    platform::Program program{WinMain, &tolvaneResources(), "/nonexistent/tolvane"};
    return platform::run(host, program, {640, 480}) == 0;
}

struct Scene {
    const char* name;
    const char* script;
};

// Every box the program shows, opened the way a user opens it.
const Scene kScenes[] = {
    {"main_screen", ""},
    {"message_box", "click \"Distribution \"\n"},
    {"about_box", "menu Help About...\n"},
    {"help_window", "menu Help Index\n"},
    {"power", "click \"Power Converter\"\ntype 10\nclick RMS\nkey Enter\n"},
    {"coil", "click Spoolsmith\ntype 10\nkey Enter\n"},
    {"cap", "click \"Cap Code Reader\"\ntype 47\nclick 3\nclick K\nkey Enter\n"},
    {"diplexer", "click \"Universal Diplexer\"\ntype 9\nkey Enter\n"},
    {"vfo", "click \"Universal VFO\"\nclick #607\ntype 7.0\nclick #608\ntype 7.2\nclick #609\ntype 100\nkey Enter\n"},
    {"xl_box", "click \"Universal VFO\"\nclick XL\n"},
    {"articles", "click Articles\n"},
    {"future_versions", "click \"Future Versions\"\n"},
    {"bonus_schematic", "sysmenu #300\n"},
};

// The main screen's buttons and the boxes they open.
const char* kButtons[] = {"Power Converter", "Spoolsmith", "Cap Code Reader", "Universal Diplexer",
                          "Universal VFO",   "Articles",   "Future Versions", "Distribution "};

void print(const char* kind, const std::string& name, double us, long pixels) {
    std::printf("%s %s %.2f %ld\n", kind, name.c_str(), us, pixels);
}

}  // namespace

// Output: one line per figure, "KIND NAME MICROSECONDS PIXELS".
int main(int argc, char** argv) {
    const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    gdi::Framebuffer floorFrame(640, 480);
    auto floor = [&](const std::string& name, const geom::Rect& r) {
        std::vector<double> t;
        for (int i = 0; i < reps; ++i) {
            Measured m("floor:" + name);
            fillOnce(floorFrame, r, gdi::Pixel(i));
            t.push_back(m.stop());
        }
        print("floor", name, median(t), long(r.width()) * r.height());
    };

    for (const Scene& scene : kScenes) {
        std::vector<double> full, box;
        geom::Rect boxRect;
        std::deque<BenchHost::Step> steps;
        steps.push_back([&](BenchHost& host) {
            const geom::Region screen(geom::Rect{0, 0, 640, 480});
            for (int i = 0; i < reps; ++i) {
                user::exposeScreen(screen);
                Measured m(std::string("full:") + scene.name);
                user::paintAll();
                full.push_back(m.stop());
            }
            std::optional<inspect::Window> a = inspect::activeWindow();
            user::Window* w = a ? user::find(a->handle) : nullptr;
            if (!w) return host.fail();
            boxRect = geom::intersect(user::screenRect(*w), {0, 0, 640, 480});
            for (int i = 0; i < reps; ++i) {
                user::invalidateAll(*w);
                Measured m(std::string("box:") + scene.name);
                user::paintAll();
                box.push_back(m.stop());
            }
        });
        if (!runScene(scene.script, std::move(steps))) {
            std::fprintf(stderr, "paint_bench: scene %s did not run\n", scene.name);
            return 1;
        }
        print("full", scene.name, median(full), 640L * 480);
        print("box", scene.name, median(box), long(boxRect.width()) * boxRect.height());
        floor(scene.name, boxRect);
    }
    floor("screen", {0, 0, 640, 480});

    for (const char* button : kButtons) {
        std::vector<double> times;
        std::string name = headless::normalizeTarget(button);
        std::replace(name.begin(), name.end(), ' ', '_');
        geom::Rect boxRect;
        std::deque<BenchHost::Step> steps;
        for (int i = 0; i < reps; ++i) {
            steps.push_back([&, button](BenchHost& h) {
                h.click(button);
                h.timeUntilIdle("appear:" + name, times);
            });
            steps.push_back([&](BenchHost& h) {
                std::optional<inspect::Window> a = inspect::activeWindow();
                if (a) boxRect = a->rect;
                h.closeBox();
            });
        }
        if (!runScene("", std::move(steps))) {
            std::fprintf(stderr, "paint_bench: box %s did not open\n", button);
            return 1;
        }
        print("appear", name, median(times), long(boxRect.width()) * boxRect.height());
    }
    return 0;
}
