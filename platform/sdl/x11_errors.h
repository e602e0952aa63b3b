// Errors the X server reports for requests on windows that are gone.
#pragma once

namespace platform::sdl {

// Replaces Xlib's default error handler, which ends the process on any
// error: a request that meets a window just destroyed (a message box
// closed a moment before) is harmless and is ignored; other errors are
// reported on stderr and the program goes on.
void tolerate_x_errors();

}  // namespace platform::sdl
