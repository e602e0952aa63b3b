// A stand-in for the window platform that records every call in order, so
// that a test can see exactly what the run-time asked of it. end_program
// throws program_ended, which run catches.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/window_config.h"

namespace recording {

struct program_ended {
    int exit_code;
};

struct settings {
    bool has_window = true;
    std::int16_t pixel_height = 768;
};

// One entry per call: "text:<chars>", "cr", "lf", "read_line", "clear",
// "box:<title>|<text>", "viewport:l,t,r,b", "colour:<hex>", "stderr:<line>",
// "end:<code>". "box:" is an error box with OK alone, shown once the run
// fails with 1 (platform::failing_with); any other box is "other box:".
struct run_record {
    std::vector<std::string> calls;
    std::vector<platform::windowconfig> configs_set;  // what _setwindowconfig received
};

// Runs the routine against the recorder, on a run-time as a new program
// finds it (the registered owners' fresh runs). When the routine ends the
// program the owners' ends run, then "end:<code>" closes the calls; a
// routine that returns has not ended a program, and its calls stop there.
run_record run(const std::function<void()>& routine, const settings& platform_settings = {});

}  // namespace recording
