#include "program/analyser_run.h"

#include <cstdint>

#include "numerics/pulse_filter.h"
#include "platform/time_of_day.h"
#include "plotting/live_plot.h"
#include "program/measured_time.h"
#include "runtime/pause.h"
#include "runtime/window_lines.h"
#include "runtime/window_setup.h"
#include "stages/peak_report.h"
#include "stages/spectrum_stage.h"

namespace analyser {

void run_analysis(analyser_data& data) {
    runtime::set_up_window();
    // The live plot draws from inside the loop and sets no world window
    // of its own: it must be in place before the loop starts.
    set_live_plot_window();

    build_gain_table(data.gains);
    runtime::read_sample_stream(analyser_stream_file, data.stream);
    build_pulse_shape_table(data.shape);

    const float trigger = trigger_factor;
    runtime::write_window_line({"start"});
    runtime::pause();
    // Read after the pause, so that the user's wait is not measured; only
    // the filter's set-up and its loop lie between the two readings.
    const std::int32_t start_time = hundredths_since_midnight(platform::get_time_of_day());
    pulse_filter filter(data.gains, data.shape, trigger, data.stream.sigr);
    filter.run(data.stream.samples, data.counts, live_plot{});
    // Read before any output: writing the stop line would be measured too.
    const std::int32_t end_time = hundredths_since_midnight(platform::get_time_of_day());
    const std::int32_t measured = measured_milliseconds(start_time, end_time);
    runtime::write_window_line({"stop", measured, " ms"});
    runtime::write_window_line({" za dalje return"});
    runtime::pause();

    const std::int32_t total = plot_and_write_spectrum(data.counts);
    write_final_report(data.counts, run_summary{total, data.stream.npuls, trigger, data.stream.sigr});
}

}  // namespace analyser
