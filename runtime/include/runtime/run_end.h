// The ways a program ends.
#pragma once

namespace runtime {

// Closes every open file of the program (the pending line feed is sent).
void close_all_files();

// Closes all files and ends the program with the given exit code.
[[noreturn]] void end_run(int exit_code);

// Writes "stop", closes all files and ends the program with exit code 0.
[[noreturn]] void stop();

}  // namespace runtime
