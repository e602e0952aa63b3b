// Everything the run-time keeps from one call to the next, in one record
// of static storage: nothing is allocated for it. The platform owns its
// end: the first use in a run hands it what to do when the program ends
// and how to put the record back for the next run.
#pragma once
#include <array>

#include "platform/window_config.h"

namespace runtime {

// A program has at most two files open at once; fixed storage, so that the
// registry itself never allocates or fails late.
inline constexpr int open_file_slots = 16;
inline constexpr int free_slot = -1;

struct runtime_state {
    // Window lines: the move to the next row that the last line owes.
    bool line_feed_pending = false;

    // The registry of open files: descriptors, free_slot where none.
    std::array<int, open_file_slots> open_files = [] {
        std::array<int, open_file_slots> slots{};
        slots.fill(free_slot);
        return slots;
    }();

    // One record for the window configuration's set and read-back; the
    // platform fills the rest.
    platform::windowconfig window_record{};

    // The platform has this run's end and fresh run (platform/program.h).
    bool owned_by_platform = false;
};

// The run-time's state; the first use in a run registers its owner with
// the platform. Only from the main routine's thread.
runtime_state& the_runtime();

}  // namespace runtime
