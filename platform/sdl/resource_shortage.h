// Why a start-up step may have failed when the library that failed cannot
// say: the process has run out of file descriptors or of memory. Asked
// after a step has failed.
#pragma once

namespace platform::sdl {

// The operating system's words for the shortage ("Too many open files",
// "Cannot allocate memory"), or nullptr when neither runs short.
// Allocates nothing.
const char* resource_shortage();

// The same words when `count` more files cannot be opened now, else
// nullptr: asked before a library that would complain on stderr itself.
const char* descriptors_short(int count);

}  // namespace platform::sdl
