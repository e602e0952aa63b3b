#include "stages/peak_report.h"

#include <cmath>
#include <limits>

namespace analyser {

namespace {

// The IEEE quotient of a sum by a count, also for a count of 0 (an empty
// peak), without dividing by zero: 0/0 is NaN, x/0 an infinity of x's sign.
double quotient(double sum, std::int32_t count) {
    if (count != 0) return sum / double(count);
    if (std::isnan(sum) || sum == 0.0) return std::numeric_limits<double>::quiet_NaN();
    return std::copysign(std::numeric_limits<double>::infinity(), sum);
}

}  // namespace

peak_statistics measure_peak(const spectrum& counts) {
    peak_statistics peak;

    for (int c = peak_first_channel; c <= peak_last_channel; ++c)
        peak.count = std::int32_t(double(peak.count) + counts(c));

    // The running sum is deliberately rounded to single after every channel.
    for (int c = peak_first_channel; c <= peak_last_channel; ++c)
        peak.mean = float(double(c) * counts(c) + double(peak.mean));
    peak.mean = float(quotient(double(peak.mean), peak.count));

    for (int c = peak_first_channel; c <= peak_last_channel; ++c) {
        const double d = double(c) - double(peak.mean);
        peak.sigma = float((d * d) * counts(c) + double(peak.sigma));
    }
    peak.sigma = float(quotient(double(peak.sigma), peak.count));
    peak.sigma = float(std::sqrt(double(peak.sigma)));
    return peak;
}

}  // namespace analyser
