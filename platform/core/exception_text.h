// What an exception that nobody caught says, in the words both back ends
// report it with.
#pragma once
#include <exception>
#include <string_view>

namespace platform::core {

// The operating system's words where it has them (std::bad_alloc:
// "Cannot allocate memory", a std::system_error of the system's
// categories: its errno's text), else what() or "an exception of unknown
// type". Composed in the buffer without allocating: the exception may be
// about memory running out.
std::string_view describe_exception(std::exception_ptr error, char (&buffer)[256]);

}  // namespace platform::core
