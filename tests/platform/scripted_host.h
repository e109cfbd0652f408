// A host for the platform tests. The test gives it a list of steps; each
// time the program is idle and no queued event is left, the host runs the
// next step, which looks at the program's state and queues the user's next
// actions. When the steps run out the host stops the run. It types text,
// holds modifiers with the mouse, double-clicks and drags, keeps a clipboard
// the test can fill and read, and counts beeps.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "platform/host.h"
#include "win16.h"

namespace ptest {

struct Held {
    bool shift = false, ctrl = false, alt = false;
};

class ScriptedHost final : public host::Host {
public:
    using Step = std::function<void(ScriptedHost&)>;

    // The exit status of a run whose steps ran out before the program ended.
    static constexpr int ranDry = 99;

    // Adds a step, run at a later idle point than every step added before.
    ScriptedHost& then(Step step);

    // The characters of text as typed on the keyboard.
    void type(std::string_view text);
    // A keystroke: the modifiers go down first and up last, as on a keyboard;
    // a letter, digit or space without Alt or Ctrl types its character too.
    void key(int vk, Held modifiers = {});
    // A keystroke while the modifiers are already down, held on from an
    // earlier keystroke: no modifier key goes down or up, nothing is typed.
    void keyWhileHeld(int vk, Held held);
    // A left click: move there, press and release, the modifiers held throughout.
    void click(int x, int y, Held modifiers = {});
    void click(const geom::Rect& r);
    void doubleClick(int x, int y);
    // The mouse moves there, no button held.
    void move(int x, int y);
    // Down at the first point, four moves, up at the second.
    void drag(int x1, int y1, int x2, int y2);
    // One pointer event at exactly that point, which a host may give off
    // the screen.
    void pointer(host::EventType type, int x, int y);
    // The mouse wheel turned by notches at a point: +1 away from the user.
    void wheel(int x, int y, int notches);
    // An event that changes nothing (the mouse moves to the bottom right
    // corner, where no window is), so that the program runs what a step
    // queued or invalidated before the next step.
    void settle();

    // A pixel of the screen as last presented; off the screen, a value no
    // pixel has.
    gdi::Pixel pixel(int x, int y) const;
    const gdi::Framebuffer& frame() const { return frame_; }
    int beeps() const { return beeps_; }

    // Runs the next step whenever no event is left, so a wait never times out.
    bool waitEvent(host::Event& event, int timeoutMs) override;
    void present(const gdi::Framebuffer& screen) override;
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

POINT centreOf(const geom::Rect& r);

}  // namespace ptest
