// The live plot of the per-sample loop, drawn through the platform: the
// zero line, the sample two places back and the two estimates.
#pragma once
#include <cstdint>

#include "numerics/pulse_model.h"

namespace analyser {

// Samples 1..799 are plotted, sample i at x = (i - 1) x step / 800.
inline constexpr std::int32_t live_plot_span = 800;

// The live plot's world window: x -0.1 to 1.1 across, y -0.1 to 5.1 up.
void set_live_plot_window();

struct live_plot {
    // Called by the loop for every sample i; the test is inline so that the
    // loop past the span pays a compare, not a call.
    void operator()(std::int32_t i, float two_back, double amplitude, double baseline) const {
        if (i < live_plot_span)
            draw(double(i - 1) * double(sample_step) / double(live_plot_span), two_back, amplitude, baseline);
    }

    // Four points at x, each right after its colour: light grey at y = 0,
    // white at the sample, yellow at the amplitude, magenta at the baseline.
    static void draw(double x, float two_back, double amplitude, double baseline);
};

}  // namespace analyser
