// Xlib's handling of one harmless error that SDL provokes on X11.
#pragma once

namespace host {

// SDL wakes its own wait for events with a message sent to the window over
// a second X connection. When the window is destroyed before the X server
// gets to that message, the server answers with BadWindow, and Xlib's
// default handler then ends the process with status 1 as it closes the
// display. This keeps Xlib's handler for every other error and ignores that
// one. Called before SDL starts: SDL puts back, as it shuts down, the
// handler it found, and the error comes as it closes its connections.
// Does nothing where there is no libX11.
void ignoreLateWakeupErrors();

}  // namespace host
