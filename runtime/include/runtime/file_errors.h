// Fatal file errors: the error report box, all files closed, exit code 1.
#pragma once
#include <string>

namespace runtime {

// The run-time's name, at the start of every report and in the boxes' title.
inline constexpr char runtime_tag[] = "pulsert";

// The message number that a failed open gets for the operating system's
// error (errno): 602 file not found, 600 access not allowed, 603 too many
// open files, 30 open failure otherwise.
int open_error_number(int os_error);

// Shows the error report box "pulsert: severe (N): <text>", closes all
// files and ends the program with exit code 1.
[[noreturn]] void report_fatal_file_error(int number, const std::string& text);

// The operating system's error (errno) as a fatal open error, numbered by
// open_error_number (30 after the system error box). Does not return.
[[noreturn]] void fatal_open_error(int os_error, int unit, const std::string& name);

// A failed read: 24 at the end of the file (os_error 0), otherwise 39
// after the system error box. Does not return.
[[noreturn]] void fatal_read_error(int os_error, int unit, const std::string& name);

// A failed write: 38, after the system error box when os_error is not 0.
[[noreturn]] void fatal_write_error(int os_error, int unit, const std::string& name);

}  // namespace runtime
