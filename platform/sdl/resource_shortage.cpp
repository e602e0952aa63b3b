#include "resource_shortage.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::sdl {

namespace {

int descriptor_shortage(int count) {
    int fds[8];
    count = count < 8 ? count : 8;
    int opened = 0, error = 0;
    for (; opened < count; ++opened) {
        fds[opened] = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fds[opened] < 0) {
            error = errno;
            break;
        }
    }
    while (opened > 0) close(fds[--opened]);
    return error == EMFILE || error == ENFILE ? error : 0;
}

// A step that ran out of memory leaves little behind it: 16 MiB of
// address space, which any healthy start has to spare, is then refused.
int memory_shortage() {
    constexpr std::size_t probe = std::size_t(16) << 20;
    void* p = mmap(nullptr, probe, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return errno == ENOMEM ? ENOMEM : 0;
    munmap(p, probe);
    return 0;
}

}  // namespace

const char* resource_shortage() {
    // Libraries open a few files at a time (a configuration, its cache, a
    // font): three descriptors at once must still be there.
    if (const int error = descriptor_shortage(3)) return std::strerror(error);
    if (const int error = memory_shortage()) return std::strerror(error);
    return nullptr;
}

const char* descriptors_short(int count) {
    const int error = descriptor_shortage(count);
    return error != 0 ? std::strerror(error) : nullptr;
}

}  // namespace platform::sdl
