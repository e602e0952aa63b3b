// The ways a program ends.
#include "runtime/run_end.h"

#include "open_files.h"
#include "platform/program.h"
#include "runtime/window_lines.h"

namespace runtime {

void close_all_files() {
    end_pending_line();
    open_files::close_all();
}

void end_run(int exit_code) {
    close_all_files();
    platform::end_program(exit_code);
}

void stop() {
    write_window_line({"stop"});
    end_run(0);
}

}  // namespace runtime
