// The pause, the ways a program ends, and the window clear that owes the
// pending line feed.
#pragma once

namespace runtime {

// Sends the pending line feed, if one is pending.
void end_pending_line();

// Waits for one input line ended by Enter; its content is ignored.
void pause();

// Sends the pending line feed, then clears the whole window.
void clear_window();

// Closes every open file of the program (the pending line feed is sent).
void close_all_files();

// Closes all files and ends the program with the given exit code.
[[noreturn]] void end_run(int exit_code);

// Writes "stop", closes all files and ends the program with exit code 0.
[[noreturn]] void stop();

}  // namespace runtime
