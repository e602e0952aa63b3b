// The live plot of the per-sample loop, drawn through the platform: the
// zero line, the sample two places back and the two estimates.
#pragma once

namespace analyser {

// The live plot's world window: x -0.1 to 1.1 across, y -0.1 to 5.1 up.
void set_live_plot_window();

struct live_plot {
    // Four points at x, each right after its colour: light grey at y = 0,
    // white at the sample, yellow at the amplitude, magenta at the baseline.
    void operator()(double x, float two_back, double amplitude, double baseline) const;
};

}  // namespace analyser
