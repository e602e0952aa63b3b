/*
 * Reads the time of day through the back end, and gives back ends a reading of the system clock in
 * local time.
 */
#include <chrono>
#include <ctime>

#include "core/backend.h"
#include "core/core.h"
#include "platform/time_of_day.h"

namespace platform {

time_of_day get_time_of_day() { return backend::clock_reading(); }

namespace core {

time_of_day local_time_now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // Seconds are floored first so the millisecond part stays within 0..999; 987 ms gives 98
    // hundredths.
    const auto whole_seconds = floor<seconds>(now);
    const auto milliseconds_part = duration_cast<milliseconds>(now - whole_seconds).count();
    const std::time_t t = system_clock::to_time_t(whole_seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return time_of_day{std::int16_t(local.tm_hour), std::int16_t(local.tm_min), std::int16_t(local.tm_sec),
                       std::int16_t(milliseconds_part / 10)};
}

}  // namespace core

}  // namespace platform
