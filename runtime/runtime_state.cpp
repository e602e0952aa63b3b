#include "runtime_state.h"

#include "open_files.h"
#include "platform/program.h"
#include "runtime/window_lines.h"

namespace runtime {

namespace {

constinit runtime_state state;

// The program has ended: the owed line feed goes to the window, then every
// file still open is closed.
void end_of_run() {
    end_pending_line();
    open_files::close_all();
}

// As a new program finds it: every file still registered closed (without a
// word), no line feed owed, the window record blank.
void fresh_run() {
    open_files::close_all();
    state = runtime_state{};
}

}  // namespace

runtime_state& the_runtime() {
    if (!state.owned_by_platform) {
        state.owned_by_platform = true;
        platform::own_run_state({end_of_run, fresh_run});
    }
    return state;
}

}  // namespace runtime
