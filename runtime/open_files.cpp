#include "open_files.h"

#include <unistd.h>

#include <array>

namespace runtime::open_files {
namespace {

// A program has at most two files open at once; fixed storage, so that the
// registry itself never allocates or fails late.
std::array<int, 16> registered = [] {
    std::array<int, 16> slots{};
    slots.fill(-1);
    return slots;
}();

}  // namespace

bool add(int descriptor) {
    for (int& slot : registered) {
        if (slot == -1) {
            slot = descriptor;
            return true;
        }
    }
    return false;
}

void remove(int descriptor) {
    for (int& slot : registered)
        if (slot == descriptor) slot = -1;
}

void close_all() {
    for (int& slot : registered) {
        if (slot != -1) {
            ::close(slot);
            slot = -1;
        }
    }
}

}  // namespace runtime::open_files
