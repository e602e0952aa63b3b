// Errors the X server reports, and the connection to it lost.
#pragma once

namespace platform::sdl {

// The line for a lost connection, composed beforehand with the display's
// name: Xlib's handler may not allocate.
struct lost_display_line {
    char text[160] = "lost the connection to the display";
};

// Replaces Xlib's default error handler, which ends the process on any
// error: a request that meets a window just destroyed (a message box
// closed a moment before) is harmless and is ignored; other errors are
// reported on stderr and the program goes on.
void tolerate_x_errors();

// Replaces Xlib's default handler of a lost connection (the server gone,
// or our client killed), which calls exit(): its exit handlers would
// destroy what the main routine's thread still waits on, and the process
// would hang. Instead the process ends at once as when its window is lost.
void end_on_lost_display(const char* display_name);

}  // namespace platform::sdl
