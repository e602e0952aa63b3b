/*
 * Checks analyser::measure_peak on spectra filled channel by channel. A table of cases compares
 * count, mean and population sigma exactly. One test pins the mean that comes from rounding the
 * weighted sum to single precision. Another checks that a peak with no counts gives NaN without
 * raising a floating-point flag. The cases count channels 50 and 150 and leave out 49 and 151, so
 * they also fix the bounds of the peak window.
 */
#include <cfenv>
#include <cmath>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "stages/peak_report.h"

namespace {

using analyser::spectrum;

struct peak_case {
    const char* name;
    std::vector<std::pair<int, double>> counts;  // channel, count
    std::int32_t count;
    float mean;
    float sigma;
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const peak_case& c, std::ostream* out) { *out << c.name; }

spectrum filled(const std::vector<std::pair<int, double>>& counts) {
    spectrum s;
    // Adds rather than assigns, so a channel listed twice gets the sum of its counts.
    for (const auto& [channel, count] : counts) s(channel) += count;
    return s;
}

class peak_statistics_cases : public ::testing::TestWithParam<peak_case> {};

TEST_P(peak_statistics_cases, count_mean_and_population_sigma) {
    const peak_case& expected = GetParam();
    const analyser::peak_statistics peak = analyser::measure_peak(filled(expected.counts));
    EXPECT_EQ(peak.count, expected.count);
    // Compares the floats exactly, so each expected value must be the very single the code
    // produces.
    EXPECT_EQ(peak.mean, expected.mean);
    EXPECT_EQ(peak.sigma, expected.sigma);
}

// sqrt(300) = 17.32050807...; the nearest single lies 2^-19 apart from its
// neighbours: 0x1.1520cep+4 = 17.32050895690918.
constexpr float sqrt_300_single = 0x1.1520cep+4f;

// 50 x 671,090 = 33,554,500, a multiple of 4 above 2^25, so exact. Each
// further channel c = 53, 57, ..., 77 adds c = 1 (mod 4), and the single
// sum drops 1 each time: 33,554,553 -> 552, 609 -> 608, ..., 949 -> 948.
// The exact sum 33,554,955 would round to 33,554,956 at the end instead.
// Mean: 33,554,948 / 671,097 = 50 + 98/671,097 = 50 + 38.28 ulps of 2^-18,
// so 50 + 38 x 2^-18; the exact sum would give 50 + 41 x 2^-18.
const std::vector<std::pair<int, double>> past_single_precision = {{50, 671090}, {53, 1}, {57, 1}, {61, 1},
                                                                   {65, 1},      {69, 1}, {73, 1}, {77, 1}};
constexpr float rounded_sum_mean = 50.0f + 38.0f / 262144.0f;

INSTANTIATE_TEST_SUITE_P(
    peaks, peak_statistics_cases,
    ::testing::Values(
        peak_case{"one_count_in_100", {{100, 1}}, 1, 100.0f, 0.0f},
        peak_case{"one_in_50_one_in_150", {{50, 1}, {150, 1}}, 2, 100.0f, 50.0f},
        peak_case{"three_in_80_one_in_120", {{80, 3}, {120, 1}}, 4, 90.0f, sqrt_300_single},
        peak_case{
            "neighbours_49_and_151_ignored", {{49, 1000}, {100, 1}, {151, 1000}, {1, 7}, {999, 9}}, 1, 100.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(peak_statistics, weighted_sum_is_rounded_to_single_after_every_channel) {
    const auto peak = analyser::measure_peak(filled(past_single_precision));
    EXPECT_EQ(peak.count, 671097);
    EXPECT_EQ(peak.mean, rounded_sum_mean);
    // Rules out a sum kept in double and rounded only at the end.
    EXPECT_NE(peak.mean, 50.0f + 41.0f / 262144.0f);
}

TEST(peak_statistics, empty_peak_gives_nan_without_a_floating_point_exception) {
    spectrum s;
    s(10) = 5;
    s(49) = 3;
    s(151) = 2;
    // Clears the flags first, so the check below sees only flags raised by measure_peak.
    std::feclearexcept(FE_ALL_EXCEPT);
    const auto peak = analyser::measure_peak(s);
    // Dividing by the zero count would raise one of these flags (0/0 gives FE_INVALID), so neither
    // may be set.
    EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID), 0);
    EXPECT_EQ(peak.count, 0);
    EXPECT_TRUE(std::isnan(peak.mean));
    EXPECT_TRUE(std::isnan(peak.sigma));
}

}  // namespace
