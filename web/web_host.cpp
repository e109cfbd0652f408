#include "web_host.h"

#include <algorithm>
#include <cstddef>

#include "headless/dump.h"
#include "text/line_ends.h"

// What the page's script (tolvane.js) gives the module.
#define TOLVANE_IMPORT(name) __attribute__((import_module("tolvane"), import_name(name)))
extern "C" {
// Writes the next event into *wire and returns 1, or returns 0 when
// timeoutMs (negative: no limit) passed first. The only import that may
// suspend the module.
TOLVANE_IMPORT("wait_event") int tolvaneWaitEvent(host::WireEvent* wire, int timeoutMs);
TOLVANE_IMPORT("present") void tolvanePresent(const uint32_t* pixels, int width, int height);
TOLVANE_IMPORT("now") uint32_t tolvaneNow();
// The clipboard's text in Windows-1252: its length, then its bytes.
TOLVANE_IMPORT("clipboard_length") int tolvaneClipboardLength();
TOLVANE_IMPORT("clipboard_read") void tolvaneClipboardRead(char* bytes, int length);
TOLVANE_IMPORT("clipboard_write") void tolvaneClipboardWrite(const char* bytes, int length);
TOLVANE_IMPORT("beep") void tolvaneBeep();
// Whether the page wants the windows' state before this wait (it has no
// events queued that would change it at once), and the state itself as the
// runner's dump writes it, in UTF-8.
TOLVANE_IMPORT("wants_state") int tolvaneWantsState();
TOLVANE_IMPORT("state") void tolvaneState(const char* json, int length);
}

namespace host {

bool eventFromWire(const WireEvent& wire, Event& event) {
    if (wire.type < int32_t(EventType::MouseMove) || wire.type > int32_t(EventType::Close)) return false;
    if (wire.button != 0 && wire.button != 1) return false;
    if (wire.ch < 0 || wire.ch > 255) return false;
    event = Event{};
    event.type = EventType(wire.type);
    event.x = wire.x;
    event.y = wire.y;
    event.button = wire.button == 0 ? Button::Left : Button::Right;
    event.wheel = wire.wheel;
    event.key = wire.key;
    event.ch = static_cast<unsigned char>(wire.ch);
    event.shift = (wire.mods & 1) != 0;
    event.ctrl = (wire.mods & 2) != 0;
    event.alt = (wire.mods & 4) != 0;
    event.time = uint32_t(wire.time);
    return true;
}

bool WebHost::waitEvent(Event& event, int timeoutMs) {
    // The page's accessible view follows the windows at each wait, when the
    // program has done all it had to do.
    if (tolvaneWantsState()) {
        const std::string state = headless::dumpState();
        tolvaneState(state.data(), int(state.size()));
    }
    for (;;) {
        WireEvent wire{};
        if (!tolvaneWaitEvent(&wire, timeoutMs)) return false;
        if (eventFromWire(wire, event)) return true;
    }
}

void WebHost::present(const gdi::Framebuffer& screen) {
    const bool valid =
        screen.width > 0 && screen.height > 0 && screen.pixels.size() == size_t(screen.width) * size_t(screen.height);
    if (valid) tolvanePresent(screen.pixels.data(), screen.width, screen.height);
}

uint32_t WebHost::now() { return tolvaneNow(); }

std::string WebHost::clipboardText() {
    std::string text(size_t(std::max(0, tolvaneClipboardLength())), '\0');
    if (!text.empty()) tolvaneClipboardRead(text.data(), int(text.size()));
    return host::toPlatformLineEnds(text);
}

void WebHost::setClipboardText(std::string_view text) {
    const std::string desktop = host::toDesktopLineEnds(text);
    tolvaneClipboardWrite(desktop.data(), int(desktop.size()));
}

void WebHost::beep() { tolvaneBeep(); }

}  // namespace host
