/*
 * Feeds a program synthetic input on a simulated clock. Steps queued by then wait until the
 * program asks for an event and none is left; waitEvent then runs one, and the events it queues go
 * out one at a time before the next step starts. All events pass through push, which stamps them
 * from the clock that now() reports, so timing does not depend on real time.
 */
#include "tests/edit/typing_host.h"

namespace etest {

TypingHost& TypingHost::then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

void TypingHost::push(host::Event e, Held held) {
    // Ten ticks separate events, so the second press of doubleClick comes 20 after the first.
    clock_ += 10;
    e.time = clock_;
    e.shift = held.shift;
    e.ctrl = held.ctrl;
    events_.push_back(e);
}

void TypingHost::keyEvent(host::EventType type, int vk, Held held) {
    host::Event e{type};
    e.key = vk;
    push(e, held);
}

void TypingHost::type(std::string_view text) {
    for (char c : text) {
        host::Event e{host::EventType::Char};
        // Without the cast, a byte such as 0xE4 would become -28 where char is signed, not 228.
        e.ch = static_cast<unsigned char>(c);
        push(e);
    }
}

void TypingHost::key(int vk, Held modifiers) {
    using host::EventType;
    Held held;
    // held is assigned within the call, so a modifier's own KeyDown already reports it as held and
    // its KeyUp as released.
    if (modifiers.ctrl) keyEvent(EventType::KeyDown, VK_CONTROL, held = {held.shift, true});
    if (modifiers.shift) keyEvent(EventType::KeyDown, VK_SHIFT, held = {true, held.ctrl});
    keyEvent(EventType::KeyDown, vk, held);
    keyEvent(EventType::KeyUp, vk, held);
    if (modifiers.shift) keyEvent(EventType::KeyUp, VK_SHIFT, held = {false, held.ctrl});
    if (modifiers.ctrl) keyEvent(EventType::KeyUp, VK_CONTROL, held = {held.shift, false});
}

void TypingHost::click(int x, int y, Held modifiers) {
    push({host::EventType::MouseMove, x, y}, modifiers);
    push({host::EventType::MouseDown, x, y}, modifiers);
    push({host::EventType::MouseUp, x, y}, modifiers);
}

void TypingHost::doubleClick(int x, int y) {
    click(x, y);
    push({host::EventType::MouseDown, x, y});
    push({host::EventType::MouseUp, x, y});
}

void TypingHost::drag(int x1, int y1, int x2, int y2) {
    push({host::EventType::MouseMove, x1, y1});
    push({host::EventType::MouseDown, x1, y1});
    // Multiplying before dividing makes the last move land exactly on the end point: from 10 to 21
    // gives 12, 15, 18, 21.
    for (int s = 1; s <= 4; ++s) push({host::EventType::MouseMove, x1 + (x2 - x1) * s / 4, y1 + (y2 - y1) * s / 4});
    push({host::EventType::MouseUp, x2, y2});
}

void TypingHost::settle() { push({host::EventType::MouseMove, frame_.width - 1, frame_.height - 1}); }

gdi::Pixel TypingHost::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= frame_.width || y >= frame_.height) return 0xFF000000u;
    return frame_.at(x, y);
}

bool TypingHost::waitEvent(host::Event& event, int) {
    for (;;) {
        if (!events_.empty()) {
            event = events_.front();
            events_.pop_front();
            return true;
        }
        if (steps_.empty()) throw host::Stop{ranDry};
        Step step = std::move(steps_.front());
        steps_.pop_front();
        // Steps a second apart: no two clicks of different steps make a
        // double click, and a timer set in one step is due in the next.
        clock_ += 1000;
        // A step that queues no event is followed at once by the next one, without returning to
        // the program.
        step(*this);
    }
}

}  // namespace etest
