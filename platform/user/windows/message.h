// The message queue and the one place where the program waits for input.
#pragma once

#include "platform/host.h"
#include "platform/user/windows/system.h"

namespace user {

// Paints every window that needs it and shows the screen if it changed.
void paintAll();

// For the platform's own modal loops (menus, moving, sizing): paints, then
// waits for the next raw host event. Returns false when the loop must end
// because the host asked to close; the close is handled afterwards.
bool nextRawEvent(host::Event& e);

// The same with a time limit, for loops that repeat while a button is held
// (timeoutMs < 0 waits without limit).
enum class RawWait { Event, Timeout, Closed };
RawWait waitRawEvent(host::Event& e, int timeoutMs);

// Turns a host event into queued mouse and keyboard messages.
void translateEvent(const host::Event& e);
// The window under a point of the screen that a press there would reach
// (before a disabled child hands it to its parent): the deepest child, or
// the top-level window, or 0.
WORD windowUnderPoint(POINT p);

// The host's window was closed: every window of the program that no other
// window owns is asked to close through its system menu's Close.
void requestClose();

void postMessage(WORD window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace user
