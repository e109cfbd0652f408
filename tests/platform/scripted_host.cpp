#include "tests/platform/scripted_host.h"

namespace ptest {

ScriptedHost& ScriptedHost::then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

void ScriptedHost::push(host::Event e, Held held) {
    clock_ += 10;
    e.time = clock_;
    e.shift = held.shift;
    e.ctrl = held.ctrl;
    e.alt = held.alt;
    events_.push_back(e);
}

void ScriptedHost::keyEvent(host::EventType type, int vk, Held held) {
    host::Event e{type};
    e.key = vk;
    push(e, held);
}

void ScriptedHost::type(std::string_view text) {
    for (char c : text) {
        host::Event e{host::EventType::Char};
        e.ch = static_cast<unsigned char>(c);
        push(e);
    }
}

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

void ScriptedHost::doubleClick(int x, int y) {
    click(x, y);
    push({host::EventType::MouseDown, x, y});
    push({host::EventType::MouseUp, x, y});
}

void ScriptedHost::drag(int x1, int y1, int x2, int y2) {
    push({host::EventType::MouseMove, x1, y1});
    push({host::EventType::MouseDown, x1, y1});
    for (int s = 1; s <= 4; ++s) push({host::EventType::MouseMove, x1 + (x2 - x1) * s / 4, y1 + (y2 - y1) * s / 4});
    push({host::EventType::MouseUp, x2, y2});
}

void ScriptedHost::move(int x, int y) { push({host::EventType::MouseMove, x, y}); }

void ScriptedHost::pointer(host::EventType type, int x, int y) { push({type, x, y}); }

void ScriptedHost::wheel(int x, int y, int notches) {
    push({host::EventType::MouseMove, x, y});
    host::Event e{host::EventType::MouseWheel, x, y};
    e.wheel = notches;
    push(e);
}

void ScriptedHost::settle() { push({host::EventType::MouseMove, frame_.width - 1, frame_.height - 1}); }

gdi::Pixel ScriptedHost::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= frame_.width || y >= frame_.height) return 0xFF000000u;
    return frame_.at(x, y);
}

bool ScriptedHost::waitEvent(host::Event& event, int) {
    for (;;) {
        if (!events_.empty()) {
            event = events_.front();
            events_.pop_front();
            return true;
        }
        if (steps_.empty()) {
            event = host::quitEvent(ranDry);
            return true;
        }
        Step step = std::move(steps_.front());
        steps_.pop_front();
        // Steps a second apart: no two clicks of different steps make a
        // double click, and a timer set in one step is due in the next.
        clock_ += 1000;
        step(*this);
    }
}

void ScriptedHost::present(const gdi::Framebuffer& screen) { frame_ = screen; }

POINT centreOf(const geom::Rect& r) { return {r.left + r.width() / 2, r.top + r.height() / 2}; }

}  // namespace ptest
