// The one line on stderr with which the process says why it ends when it
// cannot go on: "<program>: <what happened>". The program is argv[0]'s
// file name, set once at start.
#pragma once
#include <exception>
#include <string_view>

namespace platform::sdl {

// Once, on the first thread, before any other thread starts.
void set_program_name(const char* argv0);
const char* program_name();

// Writes "<program>: <what>\n", or "<program>: <what>: <detail>\n" with a
// detail, in a single write so that lines from two threads never mix.
// Allocates nothing: the line may be about memory running out.
void report_failure(std::string_view what, std::string_view detail = {});

// What an exception says, in the operating system's words where it has
// them (std::bad_alloc: "Cannot allocate memory"), composed in the buffer
// without allocating.
std::string_view describe_exception(std::exception_ptr error, char (&buffer)[256]);

}  // namespace platform::sdl
