// How the main routine's thread is unwound to its top when the program
// ends or the window goes away. Deliberately not std::exception: a
// program's own catch of std::exception must not swallow its end.
#pragma once

namespace platform::core {

struct program_ended {
    int exit_code;
};

struct window_closed_while_running {};

}  // namespace platform::core
