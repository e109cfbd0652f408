// A box appearing on the desktop window: the real program on the SDL host,
// a click on a main-screen button given to it as the host's next event, and
// the time from that event to the moment the host has presented the frame
// with the box (the platform presents before it next waits for input).
// Usage: bench_sdl_box SCALE "BUTTON TEXT"; prints the microseconds, and
// how many of them went into presenting frames, or fails when no box
// appeared.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "hosts/sdl/sdl_host.h"
#include "platform/inspect.h"
#include "platform/run.h"

const kernel::ResourceTable& tolvaneResources();

namespace {

using Clock = std::chrono::steady_clock;

class ClickOnce final : public host::Host {
public:
    ClickOnce(host::Host& inner, std::string button) : inner_(inner), button_(std::move(button)) {}

    bool waitEvent(host::Event& event, int) override {
        if (quit_) {
            event = host::quitEvent(*quit_);
            return true;
        }
        switch (step_++) {
            case 0: {  // the main screen is presented: press the button
                const std::optional<inspect::Window> main = inspect::activeWindow();
                if (main)
                    for (const inspect::Control& c : main->controls)
                        if (c.text == button_) target_ = c.rect;
                windowsBefore_ = inspect::windows().size();
                presentingUs_ = 0;
                if (!target_) return quit(event, 3);
                event = mouse(host::EventType::MouseDown);
                start_ = Clock::now();
                return true;
            }
            case 1:
                event = mouse(host::EventType::MouseUp);
                return true;
            default: {  // idle again: the box is painted and presented
                const double us = std::chrono::duration<double, std::micro>(Clock::now() - start_).count();
                if (inspect::windows().size() <= windowsBefore_) return quit(event, 4);
                std::printf("%.1f %.1f\n", us, presentingUs_);
                return quit(event, 0);
            }
        }
    }
    void present(const gdi::Framebuffer& screen) override {
        const Clock::time_point start = Clock::now();
        inner_.present(screen);
        presentingUs_ += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    uint32_t now() override { return inner_.now(); }
    std::string clipboardText() override { return inner_.clipboardText(); }
    void setClipboardText(std::string_view text) override { inner_.setClipboardText(text); }
    void beep() override { inner_.beep(); }
    void setIcon(const gdi::Framebuffer& pixels, const std::vector<bool>& transparent) override {
        inner_.setIcon(pixels, transparent);
    }

private:
    // Ends the run with that status, now and at every wait after.
    bool quit(host::Event& event, int status) {
        quit_ = status;
        event = host::quitEvent(status);
        return true;
    }
    host::Event mouse(host::EventType type) const {
        host::Event e;
        e.type = type;
        e.x = target_->left + target_->width() / 2;
        e.y = target_->top + target_->height() / 2;
        e.time = inner_.now();
        return e;
    }

    host::Host& inner_;
    std::string button_;
    size_t windowsBefore_ = 0;
    double presentingUs_ = 0;
    std::optional<int> quit_;
    std::optional<geom::Rect> target_;
    int step_ = 0;
    Clock::time_point start_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: bench_sdl_box SCALE \"BUTTON TEXT\"\n", stderr);
        return 2;
    }
    std::string error;
    std::unique_ptr<host::SdlHost> sdl = host::SdlHost::create(640, 480, std::atoi(argv[1]), false, &error);
    if (!sdl) {
        std::fprintf(stderr, "bench_sdl_box: %s\n", error.c_str());
        return 1;
    }
    ClickOnce host(*sdl, argv[2]);
    platform::Program program{WinMain, &tolvaneResources(), argv[0]};
    return platform::run(host, program, {640, 480});
}
