// The registry of the program's open files: every way out of the program
// closes what is in it.
#pragma once

namespace runtime::open_files {

// Keeps the descriptor until it is removed or all files are closed.
// False when the registry is full (the descriptor is then not kept).
bool add(int descriptor);

void remove(int descriptor);

// Closes and forgets every registered descriptor.
void close_all();

}  // namespace runtime::open_files
