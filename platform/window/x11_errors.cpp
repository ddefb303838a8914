/*
 * Installs an Xlib error handler that drops BadWindow and hands other errors to the handler it
 * replaced.
 */
#include "platform/window/x11_errors.h"

#include <X11/Xlib.h>

namespace platform {

namespace {

XErrorHandler previous = nullptr;

int passVanishedWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) return 0;
    return previous ? previous(display, error) : 0;
}

} // namespace

void tolerateVanishedWindows() {
    XErrorHandler old = XSetErrorHandler(passVanishedWindows);
    // A repeated call gets this handler back; storing it would make it call itself without end.
    if (old != passVanishedWindows) previous = old;
}

} // namespace platform
