// The peak in channels 50 to 150 and the final report.
#pragma once
#include <cstdint>

#include "numerics/spectrum.h"

namespace analyser {

inline constexpr int peak_first_channel = 50;
inline constexpr int peak_last_channel = 150;

// Population statistics of the peak, every running sum kept in single
// precision. A peak without counts has NaN mean and sigma.
struct peak_statistics {
    std::int32_t count = 0;
    float mean = 0.0f;
    float sigma = 0.0f;
};

peak_statistics measure_peak(const spectrum& counts);

// What the final report prints beside the peak.
struct run_summary {
    std::int32_t spectrum_total = 0;
    std::int32_t npuls = 0;  // the pulse count as the stream's header stores it
    float trigger = 0.0f;
    float sigr = 0.0f;  // the noise sigma as the header stores it
};

// Measures the peak, writes the four report lines to the window and
// waits for Enter.
void write_final_report(const spectrum& counts, const run_summary& run);

}  // namespace analyser
