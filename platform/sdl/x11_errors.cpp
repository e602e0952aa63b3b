/*
 * Installs Xlib's two handlers. Server errors against vanished windows or drawables are ignored
 * and the others are printed to stderr, while a lost connection ends the process as a lost window
 * would, with the line that end_on_lost_display composed beforehand.
 */
#include "x11_errors.h"

#include <X11/Xlib.h>

#include <cstdio>

#include "message_loop.h"
#include "sdl_platform.h"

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

int on_lost_connection(Display*) { end_process_window_lost(the_platform().lost_display.text); }

}  // namespace

void tolerate_x_errors() { XSetErrorHandler(on_x_error); }

void end_on_lost_display(const char* display_name) {
    lost_display_line& line = the_platform().lost_display;
    if (display_name != nullptr)
        std::snprintf(line.text, sizeof line.text, "lost the connection to the display \"%s\"", display_name);
    XSetIOErrorHandler(on_lost_connection);
}

}  // namespace platform::sdl
