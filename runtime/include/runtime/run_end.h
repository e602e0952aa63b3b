// The run-time's own way to end a program. Every end, this one included,
// closes the files and sends the owed line feed: the run-time hands the
// platform that work on its first use, so a main routine simply returns
// and an error calls platform::end_program.
#pragma once

namespace runtime {

// Writes "stop" and ends the program with exit code 0.
[[noreturn]] void stop();

}  // namespace runtime
