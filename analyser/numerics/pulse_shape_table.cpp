/*
 * Fills the pulse-shape table from the decay model shared with the gain recursion.
 */
#include "numerics/pulse_shape_table.h"

#include "numerics/pulse_model.h"

namespace analyser {

void build_pulse_shape_table(pulse_shape_table& table) {
    for (int e = 0; e <= pulse_shape_filled; ++e) {
        // Entry 0 gives d = -1, so E(0) = exp(1/30), just above 1, and entry 1 is exp(0) = 1.
        const double d = double(e - 1) * double(sample_step);
        const double q = d / double(decay_time_constant);
        table.entries[std::size_t(e)] = decay(q);
    }
}

}  // namespace analyser
