// Named pipes as the files a program reads and writes. Opened as plain
// files they would block the open until the other end comes, and the
// window would show nothing meanwhile: here the run says once on stderr
// what it waits for, then waits.
#pragma once
#include <string>

namespace runtime {

bool is_named_pipe(const char* name);

// For writing: when no process reads the pipe yet, says so, then waits
// for one. -1 with errno as open(2) sets it.
int open_pipe_for_writing(const std::string& name);

// For reading: when nothing is written to the pipe within a moment (no
// process writes it, or none has yet), says so, then waits for the first
// bytes or the writer's end. -1 with errno as open(2) sets it.
int open_pipe_for_reading(const std::string& name);

}  // namespace runtime
