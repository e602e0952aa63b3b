// How the process fails and ends: the one line on stderr that says why
// ("<program>: <what happened>"), the statuses, the signals that end it,
// and the one function that ends it.
//
// Ending takes no lock: an ending may begin inside any call, also one that
// holds the window's lock or SDL's (Xlib's handler of a lost connection
// runs in whichever call meets the loss), and it must never wait for a
// thread that is waiting for it. The first ending claims the process; any
// later one, on whatever thread, says nothing and waits to be ended.
#pragma once
#include <atomic>
#include <csignal>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "core/core.h"
#include "failure.h"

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

inline constexpr std::size_t longest_line = 512;

// "<program>: " and the parts as one line, ended by a line feed, in the
// buffer; returns its length. A control character inside a part (a file
// name or a display name may hold one) is written escaped, "\n" or
// "\xNN", so that a value can never split the line or forge another. Cut
// short where it would not fit. Allocates nothing.
std::size_t compose_line(char (&line)[longest_line], std::initializer_list<std::string_view> parts);

// Writes the composed line in a single write, so that lines from two
// threads never mix. Allocates nothing: the line may be about memory
// running out. A write that fails changes nothing.
void write_line(std::initializer_list<std::string_view> parts);

// "<program>: <what>", then ": <detail>" with a detail, then
// "; likely cause: <cause>" with a cause.
void report_failure(std::string_view what, std::string_view detail = {}, std::string_view cause = {});

// ---- Ending ----------------------------------------------------------------------

// Whether the process has begun to end: nothing more is asked of the
// message loop then.
bool process_ending();

// Ends the process with the status, after the failure line when `what` is
// given, then _exit (the main routine's thread may still run, and no
// static destructor may race it). SDL is not shut down: the server frees
// the windows when the connection goes. The only way the process ends, but
// for an ending signal. When another ending came first, says nothing and
// waits for that one to end the process.
[[noreturn]] void end_process(int status, std::string_view what = {}, std::string_view detail = {},
                              std::string_view cause = {});

// Ends the process with status 1 and the line "<what>: <what the
// exception says>": for whatever a thread of the process throws that
// nobody else catches. Only from inside a catch block.
[[noreturn]] void end_process_on_exception(std::string_view what);

// The window is gone for good (destroyed, or the display lost): ends the
// process as closing it does, files left as they are, with one line
// saying what happened. The status is the closing one, but never 0: the
// program's exit code once it has ended, else 2.
[[noreturn]] void end_process_window_lost(std::string_view what);

// ---- Signals ---------------------------------------------------------------------

// Every catchable signal whose default action ends the process ends it in
// every state, also while the message loop is busy or gone: one line on
// stderr naming the signal, then the signal's default action (the status
// tells the signal; SIGQUIT still dumps core). Only the first ending
// speaks: a signal that comes after it, on any thread, is swallowed. SDL's
// own handlers, which only queue a quit event for the loop, are kept out.
// A signal ignored when the process starts stays ignored. SIGPIPE and
// SIGXFSZ are ignored: a failed write is reported as a write error.
struct ending_signal {
    int number;
    const char* name;
    char line[longest_line];  // composed beforehand: the handler may only write it
    std::size_t length;
};

struct ending_signals {
    ending_signal list[9] = {
        {SIGHUP, "SIGHUP", {}, 0},   {SIGINT, "SIGINT", {}, 0},       {SIGQUIT, "SIGQUIT", {}, 0},
        {SIGTERM, "SIGTERM", {}, 0}, {SIGUSR1, "SIGUSR1", {}, 0},     {SIGUSR2, "SIGUSR2", {}, 0},
        {SIGALRM, "SIGALRM", {}, 0}, {SIGVTALRM, "SIGVTALRM", {}, 0}, {SIGPROF, "SIGPROF", {}, 0},
    };
};

// Once, on the first thread, after set_program_name and before SDL_Init.
void end_on_signals();

}  // namespace platform::sdl
