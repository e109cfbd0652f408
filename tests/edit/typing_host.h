// A host for the edit field tests. Like the platform tests' scripted host it
// runs a list of steps, one each time the program is idle with no queued
// event left, and stops the run when they are used up; it also types text,
// holds Shift or Ctrl with the mouse, double-clicks and drags, keeps a
// clipboard the test can fill and read, and counts beeps.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/host.h"
#include "platform/win16.h"

namespace etest {

struct Held {
    bool shift = false, ctrl = false;
};

class TypingHost final : public host::Host {
public:
    using Step = std::function<void(TypingHost&)>;

    // The exit status of a run whose steps ran out before the program ended.
    static constexpr int ranDry = 99;

    TypingHost& then(Step step);

    // The characters of text as typed on the keyboard.
    void type(std::string_view text);
    // A keystroke; the modifiers go down first and up last.
    void key(int vk, Held modifiers = {});
    // Mouse actions at screen points, with the modifiers held throughout.
    void click(int x, int y, Held modifiers = {});
    void doubleClick(int x, int y);
    void drag(int x1, int y1, int x2, int y2);
    // An event that changes nothing, so that what a step did is run and
    // painted (and due timers fire) before the next step.
    void settle();

    gdi::Pixel pixel(int x, int y) const;
    const gdi::Framebuffer& frame() const { return frame_; }
    int beeps() const { return beeps_; }

    bool waitEvent(host::Event& event, int timeoutMs) override;
    void present(const gdi::Framebuffer& screen) override { frame_ = screen; }
    uint32_t now() override { return clock_; }
    std::string clipboardText() override { return clipboard_; }
    void setClipboardText(std::string_view text) override { clipboard_ = std::string(text); }
    void beep() override { ++beeps_; }

private:
    void push(host::Event e, Held held = {});
    void keyEvent(host::EventType type, int vk, Held held);

    std::deque<Step> steps_;
    std::deque<host::Event> events_;
    gdi::Framebuffer frame_;
    int beeps_ = 0;
    uint32_t clock_ = 1000;
    std::string clipboard_;
};

}  // namespace etest
