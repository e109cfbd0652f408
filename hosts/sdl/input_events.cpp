#include "sdl/input_events.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "scaling/scaling.h"
#include "sdl/keymap.h"
#include "text/cp1252.h"

namespace host {

namespace {

void setModifiers(Event& event, SDL_Keymod mod) {
    event.shift = (mod & KMOD_SHIFT) != 0;
    event.ctrl = (mod & KMOD_CTRL) != 0;
    event.alt = (mod & KMOD_ALT) != 0;
}

Event& queue(std::deque<Event>& out, EventType type, uint32_t time) {
    Event& event = out.emplace_back();
    event.type = type;
    event.time = time;
    return event;
}

Event& queueMouse(std::deque<Event>& out, const InputPlace& place, EventType type, int windowX, int windowY,
                  Button button, uint32_t time) {
    // Mouse positions come in window coordinates, which on a high-density
    // display can differ from the surface's pixels.
    int64_t px = windowX, py = windowY;
    scaling::Viewport view{0, 0, place.screenWidth, place.screenHeight, 1};
    if (place.surfaceWidth > 0 && place.surfaceHeight > 0) {
        if (place.windowWidth > 0) px = int64_t(windowX) * place.surfaceWidth / place.windowWidth;
        if (place.windowHeight > 0) py = int64_t(windowY) * place.surfaceHeight / place.windowHeight;
        view = scaling::viewportIn(place.surfaceWidth, place.surfaceHeight, place.screenWidth, place.screenHeight);
    }
    Event& event = queue(out, type, time);
    // A position far outside any window is kept from overflowing the mapping.
    const auto clampPixel = [](int64_t v) {
        return int(std::clamp<int64_t>(v, -(int64_t(1) << 24), int64_t(1) << 24));
    };
    const scaling::ScreenPoint at =
        scaling::screenPointAt(view, clampPixel(px), clampPixel(py), place.screenWidth, place.screenHeight);
    event.x = at.x;
    event.y = at.y;
    event.button = button;
    setModifiers(event, place.mod);
    return event;
}

void queueText(std::deque<Event>& out, const char (&utf8)[SDL_TEXTINPUTEVENT_TEXT_SIZE], SDL_Keymod mod,
               uint32_t time) {
    // X11 also types the letter of an Alt combination, where Windows types
    // nothing. The right Alt is left alone: on many layouts it is AltGr.
    if ((mod & KMOD_LALT) && !(mod & KMOD_CTRL)) return;
    // SDL ends the text with a NUL; the buffer's end bounds it all the same.
    for (char c : utf8ToCp1252(std::string_view(utf8, strnlen(utf8, sizeof utf8)))) {
        const auto ch = static_cast<unsigned char>(c);
        if (ch < 0x20 || ch == 0x7F) continue;  // the platform makes control characters from KeyDown
        Event& event = queue(out, EventType::Char, time);
        event.ch = ch;
        setModifiers(event, mod);
    }
}

}  // namespace

void translateInput(const SDL_Event& sdl, const InputPlace& place, std::deque<Event>& out) {
    const uint32_t time = sdl.common.timestamp;
    switch (sdl.type) {
        case SDL_MOUSEMOTION:
            queueMouse(out, place, EventType::MouseMove, sdl.motion.x, sdl.motion.y, Button::Left, time);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (sdl.button.button != SDL_BUTTON_LEFT && sdl.button.button != SDL_BUTTON_RIGHT) break;
            const EventType type = sdl.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
            const Button button = sdl.button.button == SDL_BUTTON_LEFT ? Button::Left : Button::Right;
            queueMouse(out, place, type, sdl.button.x, sdl.button.y, button, time);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // In 64 bits: the wheel's count may be the least int, which has
            // no negative.
            int64_t notches = sdl.wheel.y;
            if (sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            const int64_t count = std::min<int64_t>(std::abs(notches), kMaxWheelNotches);
            for (int64_t i = 0; i < count; ++i)
                queueMouse(out, place, EventType::MouseWheel, place.mouseX, place.mouseY, Button::Left, time).wheel =
                    notches > 0 ? 1 : -1;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keysym& keysym = sdl.key.keysym;
            const int key = virtualKeyFromSdl(keysym.sym, keysym.scancode, (keysym.mod & KMOD_NUM) != 0);
            if (key == 0) break;
            Event& event = queue(out, sdl.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp, time);
            event.key = key;
            setModifiers(event, SDL_Keymod(keysym.mod));
            break;
        }
        case SDL_TEXTINPUT:
            queueText(out, sdl.text.text, place.mod, time);
            break;
        default:
            break;
    }
}

}  // namespace host
