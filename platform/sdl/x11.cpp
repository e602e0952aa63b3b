/*
 * Reaches under SDL to the X connection behind its windows: each helper gets the native display
 * and window through x11_of and, without them, does nothing or gives a fixed answer. The event
 * mark is a property write that the server echoes as a PropertyNotify, which is_event_mark
 * recognises. The lost-connection handler reads the line that end_on_lost_display composed and the
 * program_started flag in the_platform(), so end_on_lost_display has to run before anything
 * connects.
 */
#include "x11.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <string_view>

#include "ending.h"
#include "sdl_platform.h"

namespace platform::sdl {

// SDL_GetWindowWMInfo needs the compiled SDL version stamped in first; a null window, a failed
// query or a non-X11 subsystem each give the empty x11_native, which callers test by its null
// display.
x11_native x11_of(SDL_Window* window) {
    if (window == nullptr) return {};
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return {info.info.x11.display, info.info.x11.window};
}

namespace {

// The property the mark changes; any name of our own does.
Atom mark_property(Display* display) { return XInternAtom(display, "_PAUSE_EVENT_MARK", False); }

}  // namespace

// The server answers every ChangeProperty with a PropertyNotify, even when the value is unchanged,
// so each call yields one mark; XFlush sends it now instead of leaving it in Xlib's buffer.
bool send_event_mark(SDL_Window* window) {
    const x11_native native = x11_of(window);
    if (native.display == nullptr) return false;
    const long value = 1;
    XChangeProperty(native.display, native.window, mark_property(native.display), XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
    XFlush(native.display);
    return true;
}

// Interning the same name on the same display gives the same atom that send_event_mark used.
bool is_event_mark(SDL_Window* window, const XEvent& event) {
    if (event.type != PropertyNotify) return false;
    const x11_native native = x11_of(window);
    return native.display != nullptr && event.xproperty.window == native.window &&
           event.xproperty.atom == mark_property(native.display);
}

void ring_bell(SDL_Window* window) {
    Display* display = x11_of(window).display;
    if (display == nullptr) return;
    XBell(display, 0);
    XFlush(display);
}

// A compliant window manager puts the id of its check window in _NET_SUPPORTING_WM_CHECK on the
// root. With only_if_exists True, None means no client ever created the atom, so none ran.
bool window_manager_running(SDL_Window* window) {
    Display* display = x11_of(window).display;
    if (display == nullptr) return true;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data);
    const bool running = status == Success && type == XA_WINDOW && count == 1;
    if (data != nullptr) XFree(data);
    return running;
}

namespace {

int on_x_error(Display* display, XErrorEvent* error) {
    // A window destroyed under SDL leaves requests on their way to it, and
    // to the graphics context SDL made for it.
    if (error->error_code == BadWindow || error->error_code == BadDrawable || error->error_code == BadGC) return 0;
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, " (request %d, resource 0x%lx)", int(error->request_code),
                  error->resourceid);
    write_line({"X error: ", text, numbers});
    return 0;
}

// Runs inside whichever Xlib call met the loss, on any thread, perhaps
// while that thread holds the window's lock: the ending takes none.
int on_lost_connection(Display*) {
    // Before the main routine's thread starts, the loss ends the process with failure_status;
    // after it, it ends the process as a lost window would.
    const sdl_platform& p = the_platform();
    if (!p.program_started.load()) end_process(failure_status, p.lost_display.text);
    end_process_window_lost(p.lost_display.text);
}

}  // namespace

void tolerate_x_errors() { XSetErrorHandler(on_x_error); }

// The name is formatted now into the fixed buffer, truncated if too long; a null name keeps the
// default line.
void end_on_lost_display(const char* display_name) {
    lost_display_line& line = the_platform().lost_display;
    if (display_name != nullptr)
        std::snprintf(line.text, sizeof line.text, "lost the connection to the display \"%s\"", display_name);
    XSetIOErrorHandler(on_lost_connection);
}

}  // namespace platform::sdl
