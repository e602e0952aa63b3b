// Fatal file errors: the error report box, all files closed, exit code 1.
#pragma once
#include <string>

namespace analyser {

// The operating system's error (errno) as a fatal open error: 602 file not
// found, 600 access not allowed, 603 too many open files, 30 open failure
// otherwise (the system error box first). Does not return.
[[noreturn]] void fatal_open_error(int os_error, int unit, const std::string& name);

// A failed read: 24 at the end of the file (os_error 0), otherwise 39
// after the system error box. Does not return.
[[noreturn]] void fatal_read_error(int os_error, int unit, const std::string& name);

// A failed write: 38, after the system error box when os_error is not 0.
[[noreturn]] void fatal_write_error(int os_error, int unit, const std::string& name);

}  // namespace analyser
