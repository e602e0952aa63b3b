#include "analyser/free_format.h"
#include "analyser/peak_report.h"
#include "analyser/run_end.h"

namespace analyser {

void write_final_report(const spectrum& counts, const run_summary& run) {
    const peak_statistics peak = measure_peak(counts);
    write_window_line({" obdelani sunki, vsi sunki ", run.spectrum_total, run.npuls});
    write_window_line({" sunki v vrhu ", peak.count});
    write_window_line({" povprecje, sigma ", peak.mean, peak.sigma});
    write_window_line({" trigger, sigr ", run.trigger, run.sigr});
    pause();
}

}  // namespace analyser
