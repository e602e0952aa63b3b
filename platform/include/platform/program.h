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

// Rings the display's bell (nothing where there is none).
void beep();

// Writes "<program>: <line>" on stderr: a word for whoever started the
// program about a wait that the window cannot show.
void say_on_stderr(std::string_view line);

}  // namespace platform
