/*
 * Plots channels 1 to 500 and writes each one to sp.dat as its channel number and count, summing
 * the counts as it goes. The world window is set before the clear, and the scale and count ticks
 * come before any channel is drawn.
 */
#include "stages/spectrum_stage.h"

#include "plotting/spectrum_plot.h"
#include "runtime/clear_window.h"
#include "runtime/output_file.h"

namespace analyser {

namespace {

constexpr int plotted_channels = 500;

}  // namespace

std::int32_t plot_and_write_spectrum(const spectrum& counts) {
    set_spectrum_plot_window();
    runtime::clear_window();

    const float scale = spectrum_scale(counts);
    draw_count_ticks(scale);

    runtime::output_file file;
    std::int32_t total = 0;
    for (int c = 1; c <= plotted_channels; ++c) {
        draw_channel(c, counts(c), scale);

        // Each step truncates to int32, so fractional counts are dropped channel by channel.
        total = std::int32_t(double(total) + counts(c));

        // Opened only now, so that a failed open leaves channel 1 drawn.
        if (c == 1) runtime::open_output_file(file, spectrum_file_unit, spectrum_file_name);
        runtime::write_file_line(file, {std::int32_t(c), counts(c)});
    }
    runtime::close_output_file(file);
    return total;
}

}  // namespace analyser
