// The stop report's measured time, from two time-of-day readings.
#pragma once
#include <cstdint>

#include "platform/time_of_day.h"

namespace analyser {

// Hundredths of a second since midnight, in 32-bit arithmetic.
std::int32_t hundredths_since_midnight(const platform::time_of_day& reading);

// Milliseconds from start to end: (end − start) × 10, a whole multiple of
// 10. A stretch across midnight counts the day it crossed.
std::int32_t measured_milliseconds(std::int32_t start_time, std::int32_t end_time);

}  // namespace analyser
