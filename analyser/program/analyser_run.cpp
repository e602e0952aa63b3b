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
    // 1. The window, and the live plot's world coordinates.
    runtime::set_up_window();
    set_live_plot_window();

    // 2. The gains; the filter, history and detector take their starting
    // values with the filter below.
    build_gain_table(data.gains);

    // 3. The sample stream file.
    runtime::read_sample_stream(analyser_stream_file, data.stream);

    // 4. The pulse shape.
    build_pulse_shape_table(data.shape);

    // 5. Start: the timed stretch begins once the user has pressed Enter.
    const float trigger = trigger_factor;
    runtime::write_window_line({"start"});
    runtime::pause();
    const std::int32_t start_time = hundredths_since_midnight(platform::get_time_of_day());
    pulse_filter filter(data.gains, data.shape, trigger, data.stream.sigr);

    // 6. The per-sample loop: the only work inside the timed stretch.
    filter.run(data.stream.samples, data.counts, live_plot{});

    // 7. Stop report: the reading comes before any output.
    const std::int32_t end_time = hundredths_since_midnight(platform::get_time_of_day());
    const std::int32_t measured = measured_milliseconds(start_time, end_time);
    runtime::write_window_line({"stop", measured, " ms"});
    runtime::write_window_line({" za dalje return"});
    runtime::pause();

    // 8. Spectrum plot and "sp.dat".
    const std::int32_t total = plot_and_write_spectrum(data.counts);

    // 9. Peak statistics and the final report, ending with the last pause.
    write_final_report(data.counts, run_summary{total, data.stream.npuls, trigger, data.stream.sigr});

    // 10. Return.
}

}  // namespace analyser
