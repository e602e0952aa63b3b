// Text files the program writes, line by line, ended by CR LF.
#include "runtime/output_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "open_files.h"
#include "pipe_open.h"
#include "platform/program.h"
#include "runtime/file_errors.h"

namespace runtime {
namespace {

void write_fully(output_file& file, const std::string& bytes) {
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(file.descriptor, next, left);
        if (written > 0) {
            next += written;
            left -= std::size_t(written);
        } else if (written == 0) {
            fatal_write_error(0, file.unit, file.name);
        } else if (errno != EINTR) {
            fatal_write_error(errno, file.unit, file.name);
        }
    }
}

// An older content goes only once this run has a line to put in its place.
// Only a regular file has a length to drop.
void drop_older_content(output_file& file) {
    struct stat status;
    if (::fstat(file.descriptor, &status) == 0 && !S_ISREG(status.st_mode)) return;
    if (::ftruncate(file.descriptor, 0) != 0) fatal_write_error(errno, file.unit, file.name);
}

// Two runs in one folder write the same file: each waits here until the
// other has closed it, so that the file always holds one whole run's lines
// (the last run's). The lock is held from the open to the close, and the
// older content is dropped only once it is held. Where the file system has
// no locks the file is written unlocked, as it always was, rather than
// failing a run that would succeed. flock, not fcntl: the lock belongs to
// this open and ends with its close, never because some other descriptor
// of the same file is closed elsewhere in the process. A run that has to
// wait says so once on stderr: its window shows nothing meanwhile.
void wait_for_sole_use(const output_file& file) {
    if (::flock(file.descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
    platform::say_on_stderr("waiting for " + file.name + ", which another process holds locked");
    while (::flock(file.descriptor, LOCK_EX) != 0 && errno == EINTR) {
    }
}

}  // namespace

void open_output_file(output_file& file, int unit, const std::string& name) {
    file.unit = unit;
    file.name = name;
    file.emptied = false;
    file.descriptor = is_named_pipe(name.c_str()) ? open_pipe_for_writing(name)
                                                  : ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (file.descriptor == -1) fatal_open_error(errno, unit, name);
    if (!open_files::add(file.descriptor)) {
        ::close(file.descriptor);
        file.descriptor = -1;
        fatal_open_error(EMFILE, unit, name);
    }
    wait_for_sole_use(file);
}

void write_file_line(output_file& file, std::initializer_list<item> items) {
    if (!file.emptied) {
        drop_older_content(file);
        file.emptied = true;
    }
    for (std::string line : assemble_lines(destination::file, items)) {
        line += "\r\n";
        write_fully(file, line);
    }
}

void close_output_file(output_file& file) {
    if (file.descriptor == -1) return;
    open_files::remove(file.descriptor);
    const int descriptor = file.descriptor;
    file.descriptor = -1;
    // Some file systems report a failed write only at the close: the lines
    // may not have reached the disk, and that must not pass as success.
    if (::close(descriptor) != 0 && errno != EINTR) fatal_write_error(errno, file.unit, file.name);
}

}  // namespace runtime
