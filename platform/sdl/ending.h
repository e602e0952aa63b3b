// How the process fails and ends: the one line on stderr that says why
// ("<program>: <what happened>"), the statuses, the signals that end it,
// and the one function that ends it.
#pragma once
#include <csignal>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "core/core.h"

namespace platform::sdl {

// ---- Statuses ----------------------------------------------------------------

// A process that could not start, or whose program failed in a way the
// platform cannot report on the screen.
inline constexpr int failure_status = 1;
// The window closed, or lost, before the program had ended.
inline constexpr int closed_before_end_status = core::closed_before_end_status;

// ---- The one channel to stderr --------------------------------------------------

// The program's file name, as the lines begin with it.
struct program_name {
    char text[64] = "program";
    std::size_t length = 7;
};

// Once, on the first thread, before any other thread starts.
void set_program_name(const char* path);
const char* name_of_program();

// Writes the parts as one line in a single write, so that lines from two
// threads never mix. Allocates nothing: the line may be about memory
// running out. A write that fails changes nothing.
void write_line(std::initializer_list<std::string_view> parts);

// "<program>: <what>", then ": <detail>" with a detail, then
// "; likely cause: <cause>" with a cause.
void report_failure(std::string_view what, std::string_view detail = {}, std::string_view cause = {});

// What an exception says, in the operating system's words where it has
// them (std::bad_alloc: "Cannot allocate memory"), composed in the buffer
// without allocating.
std::string_view describe_exception(std::exception_ptr error, char (&buffer)[256]);

// A start-up step that failed: what failed, and the library's own words
// for why (empty when it has none). Steps return it, empty on success.
struct failure {
    std::string what;
    std::string detail;
};

// ---- Ending ----------------------------------------------------------------------

// Ends the process with the status, after the failure line when `what` is
// given: no more requests from other threads, then _exit (the main
// routine's thread may still run, and no static destructor may race it).
// SDL is not shut down: the server frees the windows when the connection
// goes. The only way the process ends, but for an ending signal.
[[noreturn]] void end_process(int status, std::string_view what = {}, std::string_view detail = {},
                              std::string_view cause = {});

// The window is gone for good (destroyed, or the display lost): ends the
// process as closing it does, files left as they are, with one line
// saying what happened. The status is the closing one, but never 0: the
// program's exit code once it has ended, else 2.
[[noreturn]] void end_process_window_lost(const char* what);

// ---- Signals ---------------------------------------------------------------------

// SIGTERM, SIGINT and SIGHUP end the process in every state, also while
// the message loop is busy or gone: one line on stderr naming the signal,
// then the signal's default action (the status tells the signal). SDL's
// own handlers, which only queue a quit event for the loop, are kept out.
// A signal ignored when the process starts stays ignored. SIGPIPE and
// SIGXFSZ are ignored: a failed write is reported as a write error.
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
