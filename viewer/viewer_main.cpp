// One viewer, built once per sample stream file: VIEWER_STREAM_FILE is set
// by the build for each program.
#include "analyser/run_end.h"
#include "analyser/sample_stream.h"
#include "platform/program.h"
#include "stream_viewer.h"

#ifndef VIEWER_STREAM_FILE
#error "VIEWER_STREAM_FILE must name the program's sample stream file"
#endif

void program_main()
{
    // 8 MB of samples: static storage, as every array of the program.
    static analyser::sample_stream stream;
    viewer::run_viewer(VIEWER_STREAM_FILE, stream);
    analyser::end_run(0);
}
