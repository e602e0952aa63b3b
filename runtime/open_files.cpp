/*
 * Keeps open descriptors in the run-time's fixed slot array, free_slot marking empty slots, so
 * close_all can close each remaining one.
 */
#include "open_files.h"

#include <unistd.h>

#include "runtime_state.h"

namespace runtime::open_files {

bool add(int descriptor) {
    for (int& slot : the_runtime().open_files) {
        if (slot == free_slot) {
            slot = descriptor;
            return true;
        }
    }
    // Every slot is taken, so the descriptor is not recorded.
    return false;
}

void remove(int descriptor) {
    for (int& slot : the_runtime().open_files)
        if (slot == descriptor) slot = free_slot;
}

void close_all() {
    for (int& slot : the_runtime().open_files) {
        if (slot != free_slot) {
            ::close(slot);
            slot = free_slot;
        }
    }
}

}  // namespace runtime::open_files
