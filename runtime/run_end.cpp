/*
 * Ends a run by showing "stop", then exiting with code 0.
 */
#include "runtime/run_end.h"

#include "platform/program.h"
#include "runtime/window_lines.h"

namespace runtime {

void stop() {
    write_window_line({"stop"});
    platform::end_program(0);
}

}  // namespace runtime
