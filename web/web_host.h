// The browser host: the virtual screen goes to a canvas and input comes from
// the page, through functions the page's script gives the module. Waiting
// for input suspends the module (Asyncify) until the page has an event.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gdi/framebuffer.h"
#include "platform/host.h"

namespace host {

// One event as the page writes it into the module's memory: nine 32-bit
// fields in this order.
struct WireEvent {
    int32_t type;    // EventType's value
    int32_t x, y;    // virtual-screen pixels
    int32_t button;  // 0 left, 1 right
    int32_t wheel;
    int32_t key;   // virtual-key code
    int32_t ch;    // Windows-1252 byte
    int32_t mods;  // 1 Shift, 2 Ctrl, 4 Alt
    int32_t time;  // milliseconds since the page started the program
};

// Turns what the page wrote into an event; false when the fields are not an
// event the platform knows.
bool eventFromWire(const WireEvent& wire, Event& event);

class WebHost final : public Host {
public:
    bool waitEvent(Event& event, int timeoutMs) override;
    void present(const gdi::Framebuffer& screen) override;
    uint32_t now() override;
    std::string clipboardText() override;
    void setClipboardText(std::string_view text) override;
    void beep() override;
};

}  // namespace host
