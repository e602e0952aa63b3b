// A sequential text file the program writes, kept in the registry of open
// files so that every way out closes it.
#pragma once
#include <initializer_list>
#include <string>

#include "runtime/free_format.h"

namespace runtime {

struct output_file {
    int unit = 0;
    std::string name;
    int descriptor = -1;
    bool emptied = false;  // an older content is dropped at the first line
};

// Opens by name in the working directory, creating a missing file; an
// existing file keeps its content until the first line is written. Waits
// while another run has the file open, and keeps it to itself until the
// close. A failure is a fatal open error.
void open_output_file(output_file& file, int unit, const std::string& name);

// Appends one free-format line (more when an item does not fit), each
// ended by CR LF. A failure is fatal error 38.
void write_file_line(output_file& file, std::initializer_list<item> items);

// Closes the file; it stays on disk.
void close_output_file(output_file& file);

}  // namespace runtime
