// The message loop on the process's first thread: presents the picture,
// turns keys into the line editor's keys, leaves full screen, runs the
// message boxes and ends the process. Never returns.
#pragma once

namespace platform::sdl {

[[noreturn]] void run_message_loop();

// Ends the process with the status: no more requests from other threads,
// SDL shut down, then _exit (the main routine's thread may still run, and
// no static destructor may race it).
[[noreturn]] void end_process(int status);

}  // namespace platform::sdl
