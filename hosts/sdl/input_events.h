// The program's input events an SDL event makes: mouse positions mapped from
// the window into the screen, keys to virtual-key codes, typed text to
// Windows-1252. Pure, so that any event SDL could give can be tried on it;
// the window's own events (resizes, exposures, closing) are the host's.
#pragma once

#include <SDL_events.h>

#include <deque>

#include "platform/host.h"

namespace host {

// The window as an input event finds it.
struct InputPlace {
    int screenWidth = 640, screenHeight = 480;
    int windowWidth = 0, windowHeight = 0;    // the units mouse positions come in
    int surfaceWidth = 0, surfaceHeight = 0;  // its pixels; 0 while it has no surface
    SDL_Keymod mod = KMOD_NONE;               // the modifiers held now
    int mouseX = 0, mouseY = 0;               // the pointer in the window, for the wheel
};

// One wheel event turns at most this many notches, each an event of its
// own: a real wheel gives one to a few, and a number past this is a
// driver's or a sender's mistake.
constexpr int kMaxWheelNotches = 16;

// Appends the events the SDL event makes, none for one the program has no
// use for.
void translateInput(const SDL_Event& sdl, const InputPlace& place, std::deque<Event>& out);

}  // namespace host
