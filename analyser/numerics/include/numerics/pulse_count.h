// How a closed pulse window's amplitude enters the spectrum.
#pragma once
#include "numerics/spectrum.h"

namespace analyser {

inline constexpr int lowest_counted_channel = 1;
inline constexpr int highest_counted_channel = 999;

// The pulse window's amplitude estimate less the previous pulse window's
// amplitude times the pile-up decay factor, stored as single.
inline float pulse_amplitude(double amplitude_estimate, float previous_amplitude, float decay_factor) {
    return float(amplitude_estimate - double(previous_amplitude) * double(decay_factor));
}

// The channel is 100 x amplitude in double, truncated toward zero; only
// channels 1..999 count. Testing the range before converting keeps NaN,
// infinities and far-out values from an undefined conversion.
// Returns the channel counted, or 0 when nothing was counted.
inline int count_pulse(float amplitude, spectrum& counts) {
    const double hundredfold = 100.0 * double(amplitude);
    if (!(hundredfold >= double(lowest_counted_channel) && hundredfold < double(highest_counted_channel + 1))) return 0;
    const int channel = int(hundredfold);
    counts(channel) += 1.0;
    return channel;
}

}  // namespace analyser
