// The pulse model shared by the gain table, the pulse-shape table and the
// live plot: an exponential decay sampled at a fixed step.
#pragma once
#include <cmath>

namespace analyser {

inline constexpr float decay_time_constant = 30.0f;  // samples
inline constexpr float sample_step = 1.0f;

// exp(-q), evaluated in extended precision and rounded once to double, so
// that the gain recursion and the pulse-shape table agree bit for bit.
inline double decay(double q) { return double(std::exp(-static_cast<long double>(q))); }

}  // namespace analyser
