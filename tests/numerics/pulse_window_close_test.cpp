// What a pulse window close counts: the pile-up term, the channel rule,
// non-finite amplitudes, and pulse windows that outlive the gain table and
// its storage.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

#include "numerics/pulse_filter.h"

namespace analyser {
namespace {

constexpr double spike = 100.0;

double total(const spectrum& counts) { return std::accumulate(counts.counts.begin(), counts.counts.end(), 0.0); }

struct channel_case {
    float amplitude;
    int counted;  // the channel counted, 0 for none
};
class channel_rule : public testing::TestWithParam<channel_case> {};

TEST_P(channel_rule, counts_channels_1_to_999_only) {
    auto counts = std::make_unique<spectrum>();
    EXPECT_EQ(count_pulse(GetParam().amplitude, *counts), GetParam().counted);
    EXPECT_EQ(total(*counts), GetParam().counted ? 1.0 : 0.0);
    // The one count, if any, in its channel and nowhere else.
    auto expected = std::make_unique<spectrum>();
    if (GetParam().counted) (*expected)(GetParam().counted) = 1.0;
    EXPECT_EQ(counts->counts, expected->counts);
}

constexpr float inf = std::numeric_limits<float>::infinity();
INSTANTIATE_TEST_SUITE_P(amplitudes, channel_rule,
                         testing::Values(channel_case{0.004f, 0}, channel_case{0.01f, 0}, channel_case{0.29f, 28},
                                         channel_case{0.5f, 50}, channel_case{1.0f, 100}, channel_case{9.99f, 998},
                                         channel_case{9.995f, 999}, channel_case{10.0f, 0}, channel_case{-0.005f, 0},
                                         channel_case{-2.0f, 0},
                                         channel_case{std::numeric_limits<float>::quiet_NaN(), 0}, channel_case{inf, 0},
                                         channel_case{-inf, 0}, channel_case{3.0e38f, 0}, channel_case{-3.0e38f, 0},
                                         channel_case{2.147e7f, 0}));

TEST(pile_up, previous_1_0_length_10_estimate_0_8) {
    EXPECT_EQ(pulse_amplitude(0.8, 1.0f, 0.76592833f), 0.034071673f);
    auto counts = std::make_unique<spectrum>();
    EXPECT_EQ(count_pulse(0.034071673f, *counts), 3);
}

// The real pulse shape, zero gains: the estimates stay where a test puts them.
struct real_shape : testing::Test {
    std::unique_ptr<gain_table> gains = std::make_unique<gain_table>();
    std::unique_ptr<pulse_shape_table> shape = [] {
        auto t = std::make_unique<pulse_shape_table>();
        build_pulse_shape_table(*t);
        return t;
    }();
    std::unique_ptr<spectrum> counts = std::make_unique<spectrum>();
    pulse_filter filter{*gains, *shape, 3.5f, 1.0f};
    int next_sample = 1;

    void feed(const std::vector<double>& samples) {
        for (double sample : samples) filter.step(next_sample++, sample, *counts, no_live_plot{});
    }
};

TEST_F(real_shape, pile_up_in_a_pulse_window_of_10) {
    filter.state.amplitude = 0.8;
    filter.state.previous_amplitude = 1.0f;
    feed({0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, spike, spike});
    EXPECT_EQ(filter.state.detector, detector_state::confirmed);
    EXPECT_EQ(filter.state.decay, 0.76592833f);  // E(9) = exp(-8/30)
    feed({0.2});
    EXPECT_EQ(filter.state.previous_amplitude, 0.034071673f);
    EXPECT_EQ((*counts)(3), 1.0);
    EXPECT_EQ(total(*counts), 1.0);
}

TEST_F(real_shape, two_pulses_five_samples_apart) {
    // Spikes from 4 to 10: samples 6 to 8 are positions 1 to 3 of the new
    // pulse window and raise nothing; 9 starts, 10 confirms, 11 closes a
    // pulse window of 5.
    feed({0.2, 0.2, 0.2, spike, spike, spike});
    EXPECT_EQ(filter.state.previous_amplitude, 1.0f);
    EXPECT_EQ((*counts)(100), 1.0);
    feed({spike, spike});
    EXPECT_EQ(filter.state.detector, detector_state::idle);
    feed({spike});
    EXPECT_EQ(filter.state.detector, detector_state::start_pending);
    feed({spike});
    EXPECT_EQ(filter.state.decay, 0.9048374f);  // E(4) = exp(-3/30)
    feed({0.2});
    const float expected = float(1.0 - double(0.9048374f));
    EXPECT_EQ(filter.state.previous_amplitude, expected);
    EXPECT_EQ((*counts)(9), 1.0);  // 100 x 0.0951626
    EXPECT_EQ(total(*counts), 2.0);
}

TEST_F(real_shape, an_uncounted_amplitude_still_becomes_the_previous_one) {
    filter.state.amplitude = 20.0;
    feed({0.2, 0.2, 0.2, spike, spike, 0.2});
    EXPECT_EQ(filter.state.previous_amplitude, 20.0f);
    EXPECT_EQ(total(*counts), 0.0);
}

// Amplitude gain 1 everywhere, zero shape: the amplitude estimate takes on
// each processed sample's excess over the baseline estimate.
class non_finite_sample : public testing::TestWithParam<double> {};

TEST_P(non_finite_sample, gives_a_non_finite_amplitude_that_counts_nothing) {
    auto gains = std::make_unique<gain_table>();
    std::fill_n(gains->gains.begin(), gain_storage, 1.0);
    auto shape = std::make_unique<pulse_shape_table>();
    auto counts = std::make_unique<spectrum>();
    pulse_filter filter{*gains, *shape, 3.5f, 1.0f};
    // Sample 3 is too early to start anything; 4 starts, 5 confirms and
    // its update takes in sample 3; 6 closes.
    const std::vector<double> samples{0.2, 0.2, GetParam(), spike, spike, 0.2};
    for (int i = 1; i <= 6; ++i) filter.step(i, samples[std::size_t(i - 1)], *counts, no_live_plot{});
    EXPECT_EQ(filter.state.position, 1);
    EXPECT_FALSE(std::isfinite(filter.state.previous_amplitude));
    EXPECT_EQ(total(*counts), 0.0);
}

INSTANTIATE_TEST_SUITE_P(values, non_finite_sample,
                         testing::Values(std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity(),
                                         -std::numeric_limits<double>::infinity()));

// The real tables and a steady signal: no start until the spikes at the end.
class long_pulse_window : public testing::TestWithParam<int> {};

TEST_P(long_pulse_window, freezes_the_estimates_after_position_1000) {
    const int length = GetParam();
    auto gains = std::make_unique<gain_table>();
    build_gain_table(*gains);
    auto shape = std::make_unique<pulse_shape_table>();
    build_pulse_shape_table(*shape);
    auto counts = std::make_unique<spectrum>();
    pulse_filter filter{*gains, *shape, 3.5f, 1.0f};
    filter.state.previous_amplitude = 1.0f;  // shows the pile-up factor at the close

    int i = 1;
    for (; i <= 1000; ++i) filter.step(i, 0.3, *counts, no_live_plot{});
    const double amplitude = filter.state.amplitude;
    const double baseline = filter.state.baseline;
    for (; i < length; ++i) {
        filter.step(i, 0.3, *counts, no_live_plot{});
        ASSERT_EQ(filter.state.detector, detector_state::idle) << i;
        ASSERT_EQ(filter.state.amplitude, amplitude) << i;
        ASSERT_EQ(filter.state.baseline, baseline) << i;
    }
    filter.step(i++, spike, *counts, no_live_plot{});
    filter.step(i++, spike, *counts, no_live_plot{});
    ASSERT_EQ(filter.state.detector, detector_state::confirmed);
    EXPECT_EQ(filter.state.position, length + 1);
    const float decay = length + 1 <= 10'001 ? float((*shape)(length)) : 0.0f;
    EXPECT_EQ(filter.state.decay, decay);
    filter.step(i++, 0.3, *counts, no_live_plot{});
    EXPECT_EQ(filter.state.previous_amplitude, float(amplitude - double(decay)));
}

// Within the gains' zeros, past the gain storage, past the shape storage.
INSTANTIATE_TEST_SUITE_P(lengths, long_pulse_window, testing::Values(1500, 10'100, 12'000, 40'000));

}  // namespace
}  // namespace analyser
