// What a host gives the platform: a place to show the virtual screen and a
// source of input events. The platform knows nothing else about its host.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/framebuffer.h"

namespace host {

enum class EventType {
    MouseMove,
    MouseDown,
    MouseUp,
    MouseWheel,  // wheel: +1 away from the user, -1 towards
    KeyDown,     // key: a virtual-key code (VK_*), repeat allowed
    KeyUp,
    Char,   // ch: one Windows-1252 character of typed text
    Close,  // the user closed the host's window
    Quit,   // the host ends the run with exit status `status`
};

enum class Button { Left, Right };

struct Event {
    EventType type = EventType::MouseMove;
    int x = 0, y = 0;  // virtual-screen pixels, for mouse events
    Button button = Button::Left;
    int wheel = 0;
    int key = 0;
    unsigned char ch = 0;
    bool shift = false, ctrl = false, alt = false;  // modifier state with the event
    uint32_t time = 0;                              // milliseconds, rising
    int status = 0;                                 // Quit: the run's exit status
};

// The event that ends a run with that exit status.
inline Event quitEvent(int status) {
    Event e;
    e.type = EventType::Quit;
    e.status = status;
    return e;
}

class Host {
public:
    virtual ~Host() = default;

    // Waits for the next event. The platform calls this only when the program
    // is idle: its queue is empty and every window is painted. timeoutMs < 0
    // waits without limit; on a timeout it returns false.
    //
    // A Quit event ends the run: every loop the platform or the program is
    // in ends in turn, innermost first, as for a WM_QUIT that no loop
    // survives, and the run returns the event's status. A host that has
    // given Quit answers Quit again if it is asked once more.
    virtual bool waitEvent(Event& event, int timeoutMs) = 0;

    // The screen changed; show it. screen.damage holds the rectangles drawn
    // since the last call: every pixel outside them is as it was then. The
    // screen is the platform's own and stays where it is until the run ends;
    // its pixels may be in storage the host lent it (attachScreen).
    virtual void present(const gdi::Framebuffer& screen) = 0;

    // The platform made its screen, or with null is about to let it go. A
    // host that shows the screen from storage of its own may lend it that
    // storage (Framebuffer::lend), between events only; it reclaims it
    // before the storage goes, and when it is given null.
    virtual void attachScreen(gdi::Framebuffer* screen) { (void)screen; }

    virtual uint32_t now() = 0;  // milliseconds on the clock that stamps events

    virtual std::string clipboardText() = 0;
    virtual void setClipboardText(std::string_view text) = 0;

    virtual void beep() = 0;

    // The program gave its main window an icon; a host with a window of its
    // own shows it there. transparent holds one flag per pixel.
    virtual void setIcon(const gdi::Framebuffer& pixels, const std::vector<bool>& transparent) {
        (void)pixels;
        (void)transparent;
    }
};

}  // namespace host
