#include "pipe_open.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/program.h"

namespace runtime {
namespace {

// A writer that is there has its first bytes in the pipe by then.
constexpr int writer_grace_ms = 200;

// Back to blocking reads and writes, as for any file.
int made_blocking(int descriptor) {
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags == -1 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        const int error = errno;
        ::close(descriptor);
        errno = error;
        return -1;
    }
    return descriptor;
}

// Waits for the descriptor's first event: poll's result, 0 when none came
// within the time, -1 when the wait itself failed.
int wait_for_event(int descriptor, int timeout_ms) {
    pollfd watched{descriptor, POLLIN, 0};
    int ready;
    do ready = ::poll(&watched, 1, timeout_ms);
    while (ready == -1 && errno == EINTR);
    return ready;
}

}  // namespace

bool is_named_pipe(const char* name) {
    struct stat status {};
    return ::stat(name, &status) == 0 && S_ISFIFO(status.st_mode);
}

int open_pipe_for_writing(const std::string& name) {
    // Without a reader a non-blocking open fails at once with ENXIO.
    const int descriptor = ::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor != -1) return made_blocking(descriptor);
    if (errno != ENXIO) return -1;
    platform::say_on_stderr("waiting for " + name + ", a pipe that no process reads");
    int waited;
    do waited = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
    while (waited == -1 && errno == EINTR);
    return waited;
}

int open_pipe_for_reading(const std::string& name) {
    // A non-blocking open for reading returns at once, writer or not; the
    // pipe then turns readable with the first bytes, or at the end of a
    // writer that wrote none.
    const int descriptor = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor == -1) return -1;
    if (wait_for_event(descriptor, writer_grace_ms) == 0) {
        platform::say_on_stderr("waiting for " + name + ", a pipe that no process has written to");
        wait_for_event(descriptor, -1);
    }
    return made_blocking(descriptor);
}

}  // namespace runtime
