#include "x11_errors.h"

#include <X11/Xlib.h>

#include <cstdio>

namespace platform::sdl {

namespace {

int on_x_error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d, resource 0x%lx)\n", text, int(error->request_code),
                 error->resourceid);
    return 0;
}

}  // namespace

void tolerate_x_errors() { XSetErrorHandler(on_x_error); }

}  // namespace platform::sdl
