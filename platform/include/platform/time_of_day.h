// The local time of day, to the hundredth of a second.
#pragma once
#include <cstdint>

namespace platform {

struct time_of_day {
    std::int16_t hours;       // 0 to 23
    std::int16_t minutes;     // 0 to 59
    std::int16_t seconds;     // 0 to 59
    std::int16_t hundredths;  // milliseconds / 10, remainder dropped
};

time_of_day get_time_of_day();

}  // namespace platform
