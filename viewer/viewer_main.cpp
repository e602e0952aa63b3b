// One viewer, built once per sample stream file: VIEWER_STREAM_FILE is set
// by the build for each program.
#include "platform/program.h"
#include "runtime/sample_stream.h"
#include "viewer/stream_viewer.h"

#ifndef VIEWER_STREAM_FILE
#error "VIEWER_STREAM_FILE must name the program's sample stream file"
#endif

void program_main() {
    // 8 MB of samples: static storage, as every array of the program.
    static runtime::sample_stream stream;
    viewer::run_viewer(VIEWER_STREAM_FILE, stream);
}
