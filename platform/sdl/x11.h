// What the back end does with X itself, below SDL: the native display and
// window of an SDL window (taken here and nowhere else), the bell, the
// window manager, and the server's errors and the connection's loss.
#pragma once
#include <SDL2/SDL_video.h>

struct _XDisplay;
union _XEvent;

namespace platform::sdl {

// The X display and window behind an SDL window; null and 0 when it is not
// an X11 one (another video driver).
struct x11_native {
    _XDisplay* display = nullptr;
    unsigned long window = 0;
};
x11_native x11_of(SDL_Window* window);

// A mark in the window's stream of X events: the server sends it, as a
// PropertyNotify, once it has done every request sent so far (the picture
// drawn), after every event it sent before (a key typed a moment ago) and
// before every later one. False where the window is not an X one.
bool send_event_mark(SDL_Window* window);

// Whether the X event is that mark on the window.
bool is_event_mark(SDL_Window* window, const _XEvent& event);

// Rings the bell of the window's X display; nothing where there is none.
void ring_bell(SDL_Window* window);

// Whether a window manager runs on the window's display (true where it is
// not an X one: the video driver's own manager then acts).
bool window_manager_running(SDL_Window* window);

// The line for a lost connection, composed beforehand with the display's
// name: Xlib's handler may not allocate.
struct lost_display_line {
    char text[160] = "lost the connection to the display";
};

// Replaces Xlib's default error handler, which ends the process on any
// error: a request that meets a window just destroyed (a message box
// closed a moment before, the window destroyed by another client) is
// harmless and is ignored; other errors are reported on stderr and the
// program goes on.
void tolerate_x_errors();

// Replaces Xlib's default handler of a lost connection (the server gone,
// or our client killed), which prints its own lines and calls exit(): its
// exit handlers would destroy what the main routine's thread still waits
// on, and the process would hang. Instead the process ends at once, with
// one line: as when its window is lost, or with status 1 when the loss
// comes before the program has started. Xlib's handler is one for the
// process: set before anything connects, it also covers SDL's start.
void end_on_lost_display(const char* display_name);

}  // namespace platform::sdl
