// The message loop on the process's first thread: presents the picture,
// turns keys into the line editor's keys, leaves full screen, runs the
// message boxes and ends the process. Never returns.
#pragma once

namespace platform::sdl {

[[noreturn]] void run_message_loop();

// Ends the process with the status: no more requests from other threads,
// then _exit (the main routine's thread may still run, and no static
// destructor may race it). SDL is not shut down: the server frees the
// windows when the connection goes.
[[noreturn]] void end_process(int status);

// The window is gone for good (destroyed, or the display lost): ends the
// process as closing it does, files left as they are, with one line on
// stderr saying what happened. The status is the closing one, but never 0:
// the program's exit code once it has ended, else 2.
[[noreturn]] void end_process_window_lost(const char* what);

}  // namespace platform::sdl
