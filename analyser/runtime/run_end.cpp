// The ways a program ends.
#include "analyser/run_end.h"

#include "analyser/free_format.h"
#include "open_files.h"
#include "platform/program.h"

namespace analyser {

void close_all_files() {
    // Any pending line is ended before the files are closed.
    end_pending_line();
    open_files::close_all();
}

void end_run(int exit_code) {
    close_all_files();
    platform::end_program(exit_code);
}

// Writes "stop" in the window, then ends through end_run with exit code 0.
void stop() {
    write_window_line({"stop"});
    end_run(0);
}

}  // namespace analyser
