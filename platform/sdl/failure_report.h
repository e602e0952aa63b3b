// The one line on stderr with which the process says why it ends when it
// cannot go on: "<program>: <what happened>". The program is argv[0]'s
// file name, set once at start.
#pragma once
#include <cstddef>
#include <exception>
#include <string_view>

namespace platform::sdl {

// The program's file name, as the lines begin with it.
struct program_name {
    char text[64] = "program";
    std::size_t length = 7;
};

// Once, on the first thread, before any other thread starts.
void set_program_name(const char* argv0);
const char* name_of_program();

// Writes "<program>: <what>\n", or "<program>: <what>: <detail>\n" with a
// detail, in a single write so that lines from two threads never mix.
// Allocates nothing: the line may be about memory running out.
void report_failure(std::string_view what, std::string_view detail = {});

// What an exception says, in the operating system's words where it has
// them (std::bad_alloc: "Cannot allocate memory"), composed in the buffer
// without allocating.
std::string_view describe_exception(std::exception_ptr error, char (&buffer)[256]);

}  // namespace platform::sdl
