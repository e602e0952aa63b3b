// The measured time from two time-of-day readings, as a pure function.
#include <gtest/gtest.h>

#include "program/measured_time.h"

namespace {

using platform::time_of_day;

// One reading and the count of hundredths since midnight it should give.
struct reading_case {
    time_of_day reading;
    std::int32_t hundredths;
};

// Hours count 360,000, minutes 6,000 and seconds 100 hundredths: 10:59:58.70 gives 3,600,000 +
// 354,000 + 5,800 + 70 = 3,959,870.
TEST(measured_time, hundredths_since_midnight) {
    const reading_case cases[] = {
        {{0, 0, 0, 0}, 0},           {{0, 0, 0, 99}, 99},           {{0, 0, 1, 0}, 100},
        {{0, 1, 0, 0}, 6'000},       {{1, 0, 0, 0}, 360'000},       {{10, 59, 58, 70}, 3'959'870},
        {{11, 0, 3, 20}, 3'960'320}, {{23, 59, 59, 99}, 8'639'999},
    };
    for (const reading_case& c : cases)
        EXPECT_EQ(analyser::hundredths_since_midnight(c.reading), c.hundredths)
            << c.reading.hours << ':' << c.reading.minutes << ':' << c.reading.seconds << '.' << c.reading.hundredths;
}

struct stretch_case {
    const char* name;
    time_of_day start, end;
    std::int32_t milliseconds;
};

TEST(measured_time, milliseconds_between_readings) {
    // Across midnight a whole day of 8,640,000 hundredths is added: 23:59:59.95 to 0:00:00.05 is 5
    // + 8,640,000 - 8,639,995 = 10 hundredths, 100 ms.
    const stretch_case cases[] = {
        {"across a minute and an hour", {10, 59, 58, 70}, {11, 0, 3, 20}, 4'500},
        {"same hundredth", {8, 15, 30, 42}, {8, 15, 30, 42}, 0},
        {"one hundredth apart", {8, 15, 30, 42}, {8, 15, 30, 43}, 10},
        {"one hundredth across a second", {8, 15, 30, 99}, {8, 15, 31, 0}, 10},
        {"one hundredth across an hour", {12, 59, 59, 99}, {13, 0, 0, 0}, 10},
        {"a whole day less a hundredth", {0, 0, 0, 0}, {23, 59, 59, 99}, 86'399'990},
        // Across midnight the end lies below the start: the day it crossed counts.
        {"one hundredth across midnight", {23, 59, 59, 99}, {0, 0, 0, 0}, 10},
        {"a tenth across midnight", {23, 59, 59, 95}, {0, 0, 0, 5}, 100},
        {"two hours across midnight", {23, 0, 0, 0}, {1, 0, 0, 0}, 7'200'000},
    };
    for (const stretch_case& c : cases) {
        // Both readings become hundredths first, so 10:59:58.70 to 11:00:03.20 is 3,960,320 -
        // 3,959,870 = 450 hundredths, 4,500 ms.
        const std::int32_t start = analyser::hundredths_since_midnight(c.start);
        const std::int32_t end = analyser::hundredths_since_midnight(c.end);
        EXPECT_EQ(analyser::measured_milliseconds(start, end), c.milliseconds) << c.name;
    }
}

}  // namespace
