// A host for the list box tests. Like a user at a real machine it can hold
// the mouse button down and wait: the test gives it steps, each run when the
// program is idle and no queued input is left, and a step queues mouse and
// keyboard events and pauses. While a pause lasts, the platform's waits with
// a time limit run out as they would on a real host, so timers and repeats
// come due. A step that queues nothing is followed by a mouse move to where
// the mouse already is, so that the program paints what the step changed
// before the next step looks. When the steps run out the host stops the run.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <variant>

#include "platform/host.h"
#include "win16.h"

namespace lbtest {

class StepHost final : public host::Host {
public:
    using Step = std::function<void(StepHost&)>;

    // The exit status of a run whose steps ran out before the program ended.
    static constexpr int ranDry = 99;

    // Adds a step, run at a later idle point than every step added before.
    StepHost& then(Step step);

    void move(POINT p);
    void down(POINT p);
    void up(POINT p);
    // A click a second after anything before it, so it never makes a double
    // click with an earlier one.
    void click(POINT p);
    void doubleClick(POINT p);
    void wheel(POINT p, int notches);  // positive away from the user
    void key(int vk);
    void type(char ch);
    void pause(uint32_t ms);

    const gdi::Framebuffer& screen() const { return frame_; }
    // A pixel as last presented; off the screen, a value no pixel has.
    gdi::Pixel pixel(int x, int y) const;

    bool waitEvent(host::Event& event, int timeoutMs) override;
    void present(const gdi::Framebuffer& screen) override { frame_ = screen; }
    uint32_t now() override { return clock_; }
    std::string clipboardText() override { return {}; }
    void setClipboardText(std::string_view) override {}
    void beep() override {}

private:
    struct Pause {
        uint32_t left;
    };
    void push(host::Event e);

    std::deque<Step> steps_;
    std::deque<std::variant<host::Event, Pause>> queue_;
    gdi::Framebuffer frame_;
    uint32_t clock_ = 1000;
    POINT mouse_{639, 479};  // where the latest mouse event put the mouse
};

}  // namespace lbtest
