// SIGTERM, SIGINT and SIGHUP end the process in every state, also while
// the message loop is busy or gone: one line on stderr naming the signal,
// then the signal's default action (the status tells the signal). SDL's
// own handlers, which only queue a quit event for the loop, are kept out.
// A signal ignored when the process starts stays ignored. SIGPIPE and
// SIGXFSZ are ignored: a failed write is reported as a write error.
#pragma once
#include <csignal>

namespace platform::sdl {

struct ending_signal {
    int number;
    const char* name;
    char line[96];  // composed beforehand: the handler may only write it
    int length;
};

struct ending_signals {
    ending_signal list[3] = {{SIGTERM, "SIGTERM", {}, 0}, {SIGINT, "SIGINT", {}, 0}, {SIGHUP, "SIGHUP", {}, 0}};
};

// Once, on the first thread, after set_program_name and before SDL_Init.
void end_on_signals();

}  // namespace platform::sdl
