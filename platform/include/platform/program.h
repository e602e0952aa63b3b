// How a program starts and ends on the platform.
//
// The platform owns main(): on the process's first thread it creates the
// window, starts the program's main routine on a second thread at once and
// runs the message loop on the first thread for the rest of the process.
#pragma once
#include <string_view>

// The program's main routine, defined once in each program. When it
// returns, the platform ends the program with exit code 0.
void program_main();

namespace platform {

// Ends the program from the main routine's thread: nothing of the caller
// runs afterwards. The platform asks the end-of-program question
// ("Program Terminated with exit code N" / "Exit Window?", Yes or No, No
// preselected); Yes closes the window and ends the process with exit
// status exit_code, No keeps the last picture until the window is closed.
// Closing the window before the program has ended gives a nonzero status.
[[noreturn]] void end_program(int exit_code);

// The program is failing with this exit code and reports why (in a box)
// before it ends: a window closed or lost meanwhile ends the process with
// this code, not with the one for a run the user cut short.
void failing_with(int exit_code);

// Rings the display's bell (nothing where there is none).
void beep();

// Writes "<program>: <line>" on stderr: a word for whoever started the
// program about a wait that the window cannot show.
void say_on_stderr(std::string_view line);

// What a library that keeps state through a run (files still open, a line
// feed still owed) hands the platform, so that every way a program ends
// finishes that state without the program's help.
struct run_state_owner {
    // The program has ended (its main routine returned or called
    // end_program): finish what the run owes. Runs on the main routine's
    // thread before the end-of-program question and may still write to
    // the window; must not end the program itself. Not run when the window
    // was closed while the program ran.
    void (*end_of_run)();
    // Puts the state back as a new program finds it. Only a harness that
    // runs many programs in one process calls it, between runs.
    void (*fresh_run)();
};

// At most this many owners per run: fixed storage, nothing allocated.
inline constexpr int max_run_state_owners = 4;

// Registers an owner for the current run, on the owner's first use; the
// same owner again is ignored. Ends run in the reverse order of
// registration. A fresh run forgets every owner: each registers again on
// its next first use. More than max_run_state_owners is a program error:
// std::length_error, and the program fails.
void own_run_state(const run_state_owner& owner);

}  // namespace platform
