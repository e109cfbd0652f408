// A host for the platform tests. The test gives it a list of steps; each
// time the program is idle and no queued event is left, the host runs the
// next step, which looks at the program's state and queues the user's next
// actions. When the steps run out the host stops the run. It types text,
// holds modifiers with the mouse, presses and releases the button apart,
// double-clicks, drags and turns the wheel, keeps a clipboard the test can
// fill and read, and counts beeps.
//
// Steps are a second apart, unless a mouse button is held down from one step
// into the next: then time passes only in pauses. While a pause lasts, the
// platform's waits with a time limit run out as they would on a real host,
// so timers and repeats come due. A step that queues nothing is followed by
// a mouse move to where the mouse already is, so that the program paints
// what the step changed before the next step looks.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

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
    void click(POINT p) { click(p.x, p.y); }
    void click(const geom::Rect& r);
    void doubleClick(int x, int y);
    void doubleClick(POINT p) { doubleClick(p.x, p.y); }
    // The mouse moves there, the buttons as they are.
    void move(int x, int y);
    void move(POINT p) { move(p.x, p.y); }
    // The left button goes down or up there, without moving first.
    void down(POINT p);
    void up(POINT p);
    // Down at the first point, four moves, up at the second.
    void drag(int x1, int y1, int x2, int y2);
    // The mouse wheel turned by notches at a point: +1 away from the user.
    void wheel(int x, int y, int notches);
    void wheel(POINT p, int notches) { wheel(p.x, p.y, notches); }
    // One pointer event at exactly that point, which a host may give off
    // the screen.
    void pointer(host::EventType type, int x, int y);
    // An event that changes nothing (the mouse moves to the bottom right
    // corner, where no window is), so that the program runs what a step
    // queued or invalidated before the next step.
    void settle();
    // Time passes after the events queued before: waits with a time limit
    // run out, a wait without one sleeps through.
    void pause(uint32_t ms);

    // A pixel of the screen as last presented; off the screen, a value no
    // pixel has.
    gdi::Pixel pixel(int x, int y) const;
    const gdi::Framebuffer& frame() const { return frame_; }
    int beeps() const { return beeps_; }

    // What the presented frames changed, against the damage the platform
    // gave with them, since the run began or the last resetAudit.
    struct Audit {
        long changed = 0;    // pixels unlike the frame presented before (all of the first)
        long undamaged = 0;  // of those, pixels outside the frame's damage
        POINT firstUndamaged{-1, -1};
        geom::Rect damageBounds;  // around every damage rectangle within the screen
    };
    const Audit& audit() const { return audit_; }
    void resetAudit() { audit_ = Audit{}; }

    // Gives the queued events, runs out pauses, and runs the next step when
    // nothing is queued.
    bool waitEvent(host::Event& event, int timeoutMs) override;
    void present(const gdi::Framebuffer& screen) override;
    uint32_t now() override { return clock_; }
    std::string clipboardText() override { return clipboard_; }
    void setClipboardText(std::string_view text) override { clipboard_ = std::string(text); }
    void beep() override { ++beeps_; }

private:
    struct Pause {
        uint32_t left;
    };
    void push(host::Event e, Held held = {});
    void keyEvent(host::EventType type, int vk, Held held);

    std::deque<Step> steps_;
    std::deque<std::variant<host::Event, Pause>> queue_;
    gdi::Framebuffer frame_;
    Audit audit_;
    int beeps_ = 0;
    uint32_t clock_ = 1000;
    std::string clipboard_;
    std::optional<POINT> mouse_;  // where the latest pointer event put the mouse
    bool leftDown_ = false, rightDown_ = false;
};

POINT centreOf(const geom::Rect& r);

}  // namespace ptest
