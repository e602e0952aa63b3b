#include "end_signals.h"

#include <SDL2/SDL_hints.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include "failure_report.h"
#include "sdl_platform.h"

namespace platform::sdl {

namespace {

void on_ending_signal(int number) {
    for (const ending_signal& s : the_platform().signals.list) {
        if (s.number != number || s.length <= 0) continue;
        if (write(STDERR_FILENO, s.line, std::size_t(s.length)) < 0) break;  // nobody to tell
    }
    // The handler was reset on entry (SA_RESETHAND): the signal, blocked
    // until this returns, then ends the process with its default action.
    raise(number);
}

}  // namespace

void end_on_signals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A write that fails must fail as a write, never end the process: a
    // file over the size limit is reported as a full disk is, and a line
    // to a stderr whose reader has gone leaves the status as it is.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    for (ending_signal& s : the_platform().signals.list) {
        // Ignored by whoever started us (nohup, a background job): it stays so.
        struct sigaction before {};
        if (sigaction(s.number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        const int length = std::snprintf(s.line, sizeof s.line, "%s: ended by %s\n", name_of_program(), s.name);
        s.length = length < 0 ? 0 : std::min(length, int(sizeof s.line) - 1);
        struct sigaction action {};
        action.sa_handler = on_ending_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        sigaction(s.number, &action, nullptr);
    }
}

}  // namespace platform::sdl
