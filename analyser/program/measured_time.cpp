#include "program/measured_time.h"

namespace analyser {

std::int32_t hundredths_since_midnight(const platform::time_of_day& reading) {
    const std::int32_t hours = reading.hours;
    const std::int32_t minutes = reading.minutes;
    const std::int32_t seconds = reading.seconds;
    const std::int32_t hundredths = reading.hundredths;
    return ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths;
}

std::int32_t measured_milliseconds(std::int32_t start_time, std::int32_t end_time) {
    constexpr std::int32_t one_day = 24 * 60 * 60 * 100;
    std::int32_t elapsed = end_time - start_time;
    // The readings are times of day: an end below the start crossed midnight.
    if (elapsed < 0) elapsed += one_day;
    return elapsed * 10;
}

}  // namespace analyser
