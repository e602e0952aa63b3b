// SIGTERM, SIGINT and SIGHUP end the process in every state, also while
// the message loop is busy or gone: one line on stderr naming the signal,
// then the signal's default action (the status tells the signal). SDL's
// own handlers, which only queue a quit event for the loop, are kept out.
#pragma once

namespace platform::sdl {

// Once, on the first thread, after set_program_name and before SDL_Init.
void end_on_signals();

}  // namespace platform::sdl
