/*
 * Turns the test's steps into a queue of events and pauses and plays it back against a simulated
 * clock. waitEvent empties the queue before it takes another step, so what one step queues is
 * delivered before the next step runs. Time moves only inside waitEvent, so a pause costs no real
 * waiting.
 */
#include "tests/listbox/step_host.h"

#include <algorithm>

namespace lbtest {

StepHost& StepHost::then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

void StepHost::push(host::Event e) {
    // The position is noted when the event is queued, not when it is delivered; a wheel event
    // leaves it alone.
    if (e.type == host::EventType::MouseMove || e.type == host::EventType::MouseDown ||
        e.type == host::EventType::MouseUp)
        mouse_ = {e.x, e.y};
    queue_.push_back(e);
}

void StepHost::move(POINT p) { push({host::EventType::MouseMove, p.x, p.y}); }
void StepHost::down(POINT p) { push({host::EventType::MouseDown, p.x, p.y}); }
void StepHost::up(POINT p) { push({host::EventType::MouseUp, p.x, p.y}); }

void StepHost::click(POINT p) {
    pause(1000);
    move(p);
    down(p);
    up(p);
}

void StepHost::doubleClick(POINT p) {
    click(p);
    // Each delivered event takes 10 ms, so this press comes 20 ms after the one in click().
    down(p);
    up(p);
}

void StepHost::wheel(POINT p, int notches) {
    host::Event e{host::EventType::MouseWheel, p.x, p.y};
    e.wheel = notches;
    push(e);
}

void StepHost::key(int vk) {
    host::Event e{host::EventType::KeyDown};
    e.key = vk;
    push(e);
    e.type = host::EventType::KeyUp;
    push(e);
}

void StepHost::type(char ch) {
    host::Event e{host::EventType::Char};
    e.ch = static_cast<unsigned char>(ch);
    push(e);
}

gdi::Pixel StepHost::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= frame_.width || y >= frame_.height) return 0xFF000000u;
    return frame_.at(x, y);
}

void StepHost::pause(uint32_t ms) { queue_.push_back(Pause{ms}); }

bool StepHost::waitEvent(host::Event& event, int timeoutMs) {
    for (;;) {
        if (!queue_.empty()) {
            if (Pause* p = std::get_if<Pause>(&queue_.front())) {
                // A wait with a limit ends when the limit passes; one without
                // sleeps through the whole pause.
                uint32_t passed = timeoutMs < 0 ? p->left : std::min(p->left, uint32_t(timeoutMs));
                // With 1000 ms left and a limit of 300, the clock gains 300, 700 stay queued and
                // the wait reports no event.
                clock_ += passed;
                p->left -= passed;
                if (p->left == 0) queue_.pop_front();
                if (timeoutMs >= 0) return false;
                continue;
            }
            event = std::get<host::Event>(queue_.front());
            queue_.pop_front();
            clock_ += 10;
            event.time = clock_;
            return true;
        }
        if (steps_.empty()) {
            // This event never enters the queue, so further calls get it again.
            event = host::quitEvent(ranDry);
            return true;
        }
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(*this);
        // A step that queued only a pause gets no extra move.
        if (queue_.empty()) move(mouse_);
    }
}

}  // namespace lbtest
