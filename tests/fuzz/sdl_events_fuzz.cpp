// Any bytes as the SDL events the desktop host turns into the program's
// input, on a window of any size SDL could report: every event made lies
// on the screen, a wheel turns one notch an event, typed text has no
// control characters, a key has a virtual-key code, and no SDL event makes
// more events than a wheel's most notches or a text's characters.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "sdl/input_events.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// Reads the next bytes into value, zero where the input has run out.
template <typename T>
T take(const uint8_t*& data, size_t& size) {
    T value{};
    const size_t n = std::min(sizeof value, size);
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

// The SDL event types the host turns into input, and one more that it
// passes over; a byte picks one, or leaves the type the bytes give.
constexpr uint32_t kTypes[] = {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL,
                               SDL_KEYDOWN,     SDL_KEYUP,           SDL_TEXTINPUT,     SDL_TEXTEDITING};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::InputPlace place;
    // A screen as --screen takes it; a window and a surface as large as X
    // makes them, or none.
    place.screenWidth = 64 + take<uint16_t>(data, size) % 4033;
    place.screenHeight = 64 + take<uint16_t>(data, size) % 4033;
    place.windowWidth = take<uint16_t>(data, size) % 32768;
    place.windowHeight = take<uint16_t>(data, size) % 32768;
    place.surfaceWidth = take<uint16_t>(data, size) % 32768;
    place.surfaceHeight = take<uint16_t>(data, size) % 32768;
    place.mod = SDL_Keymod(take<uint16_t>(data, size));
    place.mouseX = take<int32_t>(data, size);
    place.mouseY = take<int32_t>(data, size);
    std::deque<host::Event> out;
    while (size > 0) {
        const uint8_t pick = take<uint8_t>(data, size);
        SDL_Event sdl = take<SDL_Event>(data, size);
        if (pick < 8 * std::size(kTypes)) sdl.type = kTypes[pick % std::size(kTypes)];
        if (sdl.type == SDL_KEYDOWN || sdl.type == SDL_KEYUP) {
            // SDL gives only the scan codes it names; the bytes are taken
            // into that range without reading them as one first.
            uint32_t code = 0;
            std::memcpy(&code, &sdl.key.keysym.scancode, sizeof code);
            code %= SDL_NUM_SCANCODES;
            std::memcpy(&sdl.key.keysym.scancode, &code, sizeof code);
        }
        out.clear();
        host::translateInput(sdl, place, out);
        check(out.size() <= size_t(std::max(host::kMaxWheelNotches, SDL_TEXTINPUTEVENT_TEXT_SIZE)));
        for (const host::Event& e : out) {
            check(e.time == sdl.common.timestamp);
            switch (e.type) {
                case host::EventType::MouseMove:
                case host::EventType::MouseDown:
                case host::EventType::MouseUp:
                case host::EventType::MouseWheel:
                    check(e.x >= 0 && e.x < place.screenWidth && e.y >= 0 && e.y < place.screenHeight);
                    check(e.type == host::EventType::MouseWheel ? e.wheel == 1 || e.wheel == -1 : e.wheel == 0);
                    break;
                case host::EventType::KeyDown:
                case host::EventType::KeyUp:
                    check(e.key > 0 && e.key < 256);
                    break;
                case host::EventType::Char:
                    check(e.ch >= 0x20 && e.ch != 0x7F);
                    break;
                default:
                    check(false);  // closing and quitting are the host's, not input's
            }
        }
    }
    return 0;
}
