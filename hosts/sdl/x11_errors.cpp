/*
 * Puts a filter in front of Xlib's process-wide error handler that drops BadWindow replies to
 * X_SendEvent and passes other errors to the handler it replaced.
 */
#include "sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

namespace host {

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);

ErrorHandler& xlibHandler() {
    static ErrorHandler handler = nullptr;
    return handler;
}

int onError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return xlibHandler() ? xlibHandler()(display, error) : 0;
}

}  // namespace

void ignoreLateWakeupErrors() {
    // The library SDL's X11 driver opens in turn; it stays loaded, as SDL does.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!x11) return;
    using SetHandler = ErrorHandler (*)(ErrorHandler);
    auto setHandler = reinterpret_cast<SetHandler>(dlsym(x11, "XSetErrorHandler"));
    if (!setHandler) return;
    const ErrorHandler previous = setHandler(onError);
    // On a second call the handler replaced is onError itself; storing it would make onError call
    // itself without end.
    if (previous != onError) xlibHandler() = previous;
}

}  // namespace host
