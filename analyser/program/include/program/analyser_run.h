// The pulse analyser's run: its stages once each, in order, from the
// window set-up to the return after the final report.
#pragma once

#include "numerics/gain_table.h"
#include "numerics/pulse_shape_table.h"
#include "numerics/spectrum.h"
#include "runtime/sample_stream.h"

namespace analyser {

inline constexpr char analyser_stream_file[] = "datatok05.dat";
inline constexpr float trigger_factor = 3.5f;

// Everything the run keeps for its whole length; the program holds it in
// static storage (about 8.5 MB), so nothing is allocated while it runs.
struct analyser_data {
    gain_table gains;
    pulse_shape_table shape;
    runtime::sample_stream stream;
    spectrum counts;
};

// Runs the analysis on "datatok05.dat" in the working directory. Returns
// after the last pause; a failure ends the program inside the call.
void run_analysis(analyser_data& data);

}  // namespace analyser
