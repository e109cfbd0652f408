/*
 * Plays the user for a program under test, on a clock that moves only when this code moves it.
 * Input calls turn into events that pass through push, which stamps the modifiers and tracks the
 * mouse and buttons, and wait in one queue together with pauses. The program drains that queue
 * through waitEvent, which runs the next step only when the queue is empty, so steps execute
 * inside the program's own wait. Each presented frame is compared with the one before and then
 * kept for the steps to look at.
 */
#include "tests/platform/scripted_host.h"

#include <algorithm>
#include <span>

namespace ptest {

ScriptedHost& ScriptedHost::then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

// The mouse and button state changes when an event is queued, not when it is delivered. That is
// enough for waitEvent, which reads it only after the queue has drained.
void ScriptedHost::push(host::Event e, Held held) {
    e.shift = held.shift;
    e.ctrl = held.ctrl;
    e.alt = held.alt;
    if (e.type == host::EventType::MouseMove || e.type == host::EventType::MouseDown ||
        e.type == host::EventType::MouseUp)
        mouse_ = POINT{e.x, e.y};
    bool& pressed = e.button == host::Button::Left ? leftDown_ : rightDown_;
    if (e.type == host::EventType::MouseDown) pressed = true;
    if (e.type == host::EventType::MouseUp) pressed = false;
    queue_.push_back(e);
}

void ScriptedHost::keyEvent(host::EventType type, int vk, Held held) {
    host::Event e{type};
    e.key = vk;
    push(e, held);
}

void ScriptedHost::type(std::string_view text) {
    for (char c : text) {
        host::Event e{host::EventType::Char};
        // Through unsigned char, so that a character above 127 does not become negative where char
        // is signed.
        e.ch = static_cast<unsigned char>(c);
        push(e);
    }
}

// Each modifier event already carries its own change: Shift is set in the event that presses it
// and clear in the one that releases it. With Shift, 'A' gives Shift down, A down, the character
// 'A', A up, Shift up.
void ScriptedHost::key(int vk, Held modifiers) {
    using host::EventType;
    Held held;
    if (modifiers.alt) keyEvent(EventType::KeyDown, VK_MENU, held = {held.shift, held.ctrl, true});
    if (modifiers.ctrl) keyEvent(EventType::KeyDown, VK_CONTROL, held = {held.shift, true, held.alt});
    if (modifiers.shift) keyEvent(EventType::KeyDown, VK_SHIFT, held = {true, held.ctrl, held.alt});
    // A modifier key pressed on its own is held while it is down.
    Held during = held;
    if (vk == VK_MENU) during.alt = true;
    if (vk == VK_CONTROL) during.ctrl = true;
    if (vk == VK_SHIFT) during.shift = true;
    keyEvent(EventType::KeyDown, vk, during);
    // A letter, digit or space types its character, as the desktop and
    // browser hosts and the script runner do, unless Alt or Ctrl is held.
    bool typed = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9') || vk == VK_SPACE;
    if (typed && !modifiers.alt && !modifiers.ctrl) {
        host::Event c{EventType::Char};
        // Key codes of letters are the capitals, so without Shift 'B' becomes 66 - 65 + 97 = 98,
        // 'b'. Shift does not alter a digit: '1' still types '1'.
        c.ch = static_cast<unsigned char>(vk >= 'A' && vk <= 'Z' && !modifiers.shift ? vk - 'A' + 'a' : vk);
        push(c, held);
    }
    keyEvent(EventType::KeyUp, vk, held);
    if (modifiers.shift) keyEvent(EventType::KeyUp, VK_SHIFT, held = {false, held.ctrl, held.alt});
    if (modifiers.ctrl) keyEvent(EventType::KeyUp, VK_CONTROL, held = {held.shift, false, held.alt});
    if (modifiers.alt) keyEvent(EventType::KeyUp, VK_MENU, held = {held.shift, held.ctrl, false});
}

void ScriptedHost::keyWhileHeld(int vk, Held held) {
    keyEvent(host::EventType::KeyDown, vk, held);
    keyEvent(host::EventType::KeyUp, vk, held);
}

void ScriptedHost::click(int x, int y, Held modifiers) {
    push({host::EventType::MouseMove, x, y}, modifiers);
    push({host::EventType::MouseDown, x, y}, modifiers);
    push({host::EventType::MouseUp, x, y}, modifiers);
}

void ScriptedHost::click(const geom::Rect& r) {
    POINT c = centreOf(r);
    click(c.x, c.y);
}

// At 10 ms an event, the second press comes 20 ms after the first, with no move between them.
void ScriptedHost::doubleClick(int x, int y) {
    click(x, y);
    push({host::EventType::MouseDown, x, y});
    push({host::EventType::MouseUp, x, y});
}

void ScriptedHost::drag(int x1, int y1, int x2, int y2) {
    push({host::EventType::MouseMove, x1, y1});
    push({host::EventType::MouseDown, x1, y1});
    // Multiplies before dividing so that the fourth move lands exactly on the end point: from 0 to
    // 10 the stops are 2, 5, 7 and 10.
    for (int s = 1; s <= 4; ++s) push({host::EventType::MouseMove, x1 + (x2 - x1) * s / 4, y1 + (y2 - y1) * s / 4});
    push({host::EventType::MouseUp, x2, y2});
}

void ScriptedHost::move(int x, int y) { push({host::EventType::MouseMove, x, y}); }

void ScriptedHost::down(POINT p) { push({host::EventType::MouseDown, p.x, p.y}); }

void ScriptedHost::up(POINT p) { push({host::EventType::MouseUp, p.x, p.y}); }

void ScriptedHost::wheel(int x, int y, int notches) {
    // The move also records the position, which push does not do for a wheel event.
    push({host::EventType::MouseMove, x, y});
    host::Event e{host::EventType::MouseWheel, x, y};
    e.wheel = notches;
    push(e);
}

void ScriptedHost::pointer(host::EventType type, int x, int y) { push({type, x, y}); }

// This becomes the remembered mouse position too, so a later step that queues nothing repeats the
// move to this corner.
void ScriptedHost::settle() { push({host::EventType::MouseMove, frame_.width - 1, frame_.height - 1}); }

void ScriptedHost::pause(uint32_t ms) { queue_.push_back(Pause{ms}); }

gdi::Pixel ScriptedHost::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= frame_.width || y >= frame_.height) return 0xFF000000u;
    return frame_.at(x, y);
}

// Returns true with an event and false when a timed wait ran out in a pause. With 300 ms of pause,
// a wait of 100 leaves 200; a wait of 250 then uses up those 200 and still returns false. A wait
// of 0 leaves the pause as it is.
bool ScriptedHost::waitEvent(host::Event& event, int timeoutMs) {
    for (;;) {
        if (!queue_.empty()) {
            if (Pause* p = std::get_if<Pause>(&queue_.front())) {
                // A wait with a limit ends when the limit passes; one without
                // sleeps through the whole pause.
                uint32_t passed = timeoutMs < 0 ? p->left : std::min(p->left, uint32_t(timeoutMs));
                clock_ += passed;
                p->left -= passed;
                if (p->left == 0) queue_.pop_front();
                if (timeoutMs >= 0) return false;
                continue;
            }
            // Each event comes 10 ms after the one before.
            event = std::get<host::Event>(queue_.front());
            queue_.pop_front();
            clock_ += 10;
            event.time = clock_;
            return true;
        }
        // Nothing is removed here, so each further call gives the quit event again.
        if (steps_.empty()) {
            event = host::quitEvent(ranDry);
            return true;
        }
        // Taken off the list before it runs, so that a step may itself add steps with then.
        Step step = std::move(steps_.front());
        steps_.pop_front();
        // Steps a second apart: no two clicks of different steps make a
        // double click, and a timer set in one step is due in the next. While
        // a button is held no time passes between steps but the pauses, so
        // that a test sees what a press did before any repeat comes due.
        if (!leftDown_ && !rightDown_) clock_ += 1000;
        step(*this);
        // Something must be queued before the loop goes round, or the next step would run at once,
        // without the program getting control in between.
        if (queue_.empty()) {
            if (mouse_) move(mouse_->x, mouse_->y);
            else
                settle();
        }
    }
}

void ScriptedHost::present(const gdi::Framebuffer& screen) {
    // False for the first frame and after a change of size, when old and new pixels cannot be
    // compared; every pixel then counts as changed.
    const bool shownBefore = frame_.width == screen.width && frame_.height == screen.height;
    const std::span<const geom::Rect> damage = screen.damage.rects();
    const geom::Rect whole{0, 0, screen.width, screen.height};
    for (const geom::Rect& r : damage) {
        const geom::Rect in = geom::intersect(r, whole);
        if (in.empty()) continue;
        geom::Rect& b = audit_.damageBounds;
        // An empty rectangle is replaced, not joined, since its zero corner would stretch the
        // bounds to 0,0.
        b = b.empty() ? in
                      : geom::Rect{std::min(b.left, in.left), std::min(b.top, in.top), std::max(b.right, in.right),
                                   std::max(b.bottom, in.bottom)};
    }
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            if (shownBefore && frame_.at(x, y) == screen.at(x, y)) continue;
            ++audit_.changed;
            if (std::any_of(damage.begin(), damage.end(), [&](const geom::Rect& r) { return r.contains(x, y); }))
                continue;
            // Only the first such pixel since the last reset is kept, in order of rows from the
            // top and left to right.
            if (audit_.undamaged++ == 0) audit_.firstUndamaged = {x, y};
        }
    // Copied last, as the comparison above needs the previous frame.
    frame_ = screen;
}

// Halves round down: sides at 10 and 15 give 12.
POINT centreOf(const geom::Rect& r) { return {r.left + r.width() / 2, r.top + r.height() / 2}; }

}  // namespace ptest
