/*
 * Measures the peak, writes it beside the run summary as four window lines, then waits at the
 * pause.
 */
#include "runtime/pause.h"
#include "runtime/window_lines.h"
#include "stages/peak_report.h"

namespace analyser {

void write_final_report(const spectrum& counts, const run_summary& run) {
    const peak_statistics peak = measure_peak(counts);
    // The total covers channels 1 to 500 only, while npuls is the header's value, so the two can
    // differ.
    runtime::write_window_line({" obdelani sunki, vsi sunki ", run.spectrum_total, run.npuls});
    runtime::write_window_line({" sunki v vrhu ", peak.count});
    runtime::write_window_line({" povprecje, sigma ", peak.mean, peak.sigma});
    runtime::write_window_line({" trigger, sigr ", run.trigger, run.sigr});
    runtime::pause();
}

}  // namespace analyser
