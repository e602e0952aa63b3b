// The detector and the pulse window close on short hand-built streams. With an
// all-zero pulse shape and zero gains the estimates never move, so every
// prediction is the baseline estimate and each outcome follows by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

#include "numerics/pulse_filter.h"
#include "runtime/sample_stream.h"

namespace analyser {
namespace {

using state = detector_state;
constexpr double spike = 100.0;
constexpr double quiet = 0.2;  // at the baseline estimate: deviation ~0

struct detector : testing::Test {
    std::unique_ptr<gain_table> gains = std::make_unique<gain_table>();
    std::unique_ptr<pulse_shape_table> shape = std::make_unique<pulse_shape_table>();
    std::unique_ptr<spectrum> counts = std::make_unique<spectrum>();
    // Noise sigma 1.0: the start threshold is 3.5.
    pulse_filter filter{*gains, *shape, 3.5f, 1.0f};
    int next_sample = 1;

    // Feeds the samples from the next sample number on; the detector state
    // after each.
    std::vector<state> feed(const std::vector<double>& samples) {
        std::vector<state> after;
        for (double sample : samples) {
            filter.step(next_sample++, sample, *counts, no_live_plot{});
            after.push_back(filter.state.detector);
        }
        return after;
    }
    double total() const { return std::accumulate(counts->counts.begin(), counts->counts.end(), 0.0); }
};

TEST_F(detector, no_start_before_the_fourth_sample_and_history_starts_at_0_2) {
    EXPECT_EQ(feed({spike}), std::vector{state::idle});
    EXPECT_EQ(filter.state.two_back, 0.2f);
    EXPECT_EQ(feed({spike}), std::vector{state::idle});
    EXPECT_EQ(filter.state.two_back, 0.2f);
    EXPECT_EQ(feed({spike}), std::vector{state::idle});
    EXPECT_EQ(filter.state.two_back, float(spike));  // sample 3 processes sample 1
    EXPECT_EQ(feed({spike}), std::vector{state::start_pending});
    EXPECT_EQ(filter.state.position, 4);
}

TEST_F(detector, start_at_4_confirmed_at_5_closes_a_pulse_window_of_5_at_6) {
    EXPECT_EQ(feed({quiet, quiet, quiet, spike, spike}),
              (std::vector{state::idle, state::idle, state::idle, state::start_pending, state::confirmed}));
    EXPECT_EQ(filter.state.position, 5);  // the closing pulse window's length
    EXPECT_EQ(total(), 0.0);

    EXPECT_EQ(feed({quiet}), std::vector{state::idle});
    EXPECT_EQ(filter.state.position, 1);
    EXPECT_EQ(filter.state.two_back, float(spike));    // the new pulse window's first update is sample 4
    EXPECT_EQ(filter.state.previous_amplitude, 1.0f);  // the first pulse window's estimate, nothing to subtract
    EXPECT_EQ((*counts)(100), 1.0);
    EXPECT_EQ(total(), 1.0);
    EXPECT_EQ(filter.state.amplitude, 1.0);  // a close resets no estimate
}

// Baseline estimate 0.5: deviation = sample - 0.5 exactly.
struct threshold_case {
    float sample;
    state expected;
};
class start_threshold : public detector, public testing::WithParamInterface<threshold_case> {};

TEST_P(start_threshold, only_a_deviation_strictly_beyond_the_threshold_starts) {
    filter.state.baseline = 0.5;
    EXPECT_EQ(feed({0.5, 0.5, 0.5, double(GetParam().sample)}).back(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    cases, start_threshold,
    testing::Values(threshold_case{4.0f, state::idle},  // exactly 3.5 above
                    threshold_case{std::nextafter(4.0f, 5.0f), state::start_pending},
                    threshold_case{-3.0f, state::idle},                                  // exactly 3.5 below
                    threshold_case{std::nextafter(-3.0f, -4.0f), state::start_pending},  // a dip starts too
                    threshold_case{std::numeric_limits<float>::quiet_NaN(), state::idle},
                    threshold_case{std::numeric_limits<float>::infinity(), state::start_pending},
                    threshold_case{-std::numeric_limits<float>::infinity(), state::start_pending}));

struct confirm_case {
    double sample;
    state expected;
};
class confirmation : public detector, public testing::WithParamInterface<confirm_case> {};

TEST_P(confirmation, only_a_sample_strictly_above_its_prediction_confirms) {
    filter.state.baseline = 0.5;
    EXPECT_EQ(feed({0.5, 0.5, 0.5, spike, GetParam().sample}).back(), GetParam().expected);
    feed({0.5});
    EXPECT_EQ(total(), GetParam().expected == state::confirmed ? 1.0 : 0.0);
    EXPECT_EQ(filter.state.position, GetParam().expected == state::confirmed ? 1 : 6);
}

INSTANTIATE_TEST_SUITE_P(cases, confirmation,
                         testing::Values(confirm_case{0.5, state::idle},  // equal to its prediction: dropped
                                         confirm_case{double(std::nextafter(0.5f, 1.0f)), state::confirmed},
                                         confirm_case{std::numeric_limits<double>::quiet_NaN(), state::idle},
                                         confirm_case{std::numeric_limits<double>::infinity(), state::confirmed}));

TEST_F(detector, a_dip_starts_and_the_next_sample_above_confirms) {
    EXPECT_EQ(feed({quiet, quiet, quiet, -spike, spike, quiet}).back(), state::idle);
    EXPECT_EQ(filter.state.position, 1);
    EXPECT_EQ((*counts)(100), 1.0);
}

TEST_F(detector, a_dropped_start_and_an_immediate_new_one) {
    EXPECT_EQ(feed({quiet, quiet, quiet, spike, -spike, spike}),
              (std::vector{state::idle, state::idle, state::idle, state::start_pending, state::start_pending,
                           state::confirmed}));
    EXPECT_EQ(filter.state.position, 6);  // no pulse window closed at the drop
    feed({quiet});
    EXPECT_EQ(filter.state.position, 1);
    EXPECT_EQ(filter.state.two_back, float(-spike));  // the new origin is sample 5, the second start
    EXPECT_EQ(total(), 1.0);
}

TEST_F(detector, a_pending_start_is_not_confirmed_by_a_dropped_sample_below) {
    EXPECT_EQ(feed({quiet, quiet, quiet, spike, quiet}).back(), state::idle);
}

// A stream of 1,000,000 quiet samples and its five unread extra ones.
class run_end : public detector {
protected:
    std::unique_ptr<runtime::sample_stream> stream = [] {
        auto s = std::make_unique<runtime::sample_stream>();
        s->samples.fill(quiet);
        return s;
    }();
    void spikes_at(int first) {
        for (int k = first; k <= runtime::stream_samples; ++k)
            stream->samples[std::size_t(k - 1)] = k <= first + 1 ? spike : quiet;
    }
};

TEST_F(run_end, a_start_confirmed_at_sample_999999_is_counted) {
    spikes_at(999'998);
    filter.run(stream->samples, *counts, no_live_plot{});
    EXPECT_EQ((*counts)(100), 1.0);
    EXPECT_EQ(total(), 1.0);
    EXPECT_EQ(filter.state.position, 1);
}

TEST_F(run_end, a_start_confirmed_at_sample_1000000_is_not) {
    spikes_at(999'999);
    // Were sample 1,000,001 processed, this pulse window would close and count.
    filter.run(stream->samples, *counts, no_live_plot{});
    EXPECT_EQ(filter.state.detector, state::confirmed);
    EXPECT_EQ(total(), 0.0);
    EXPECT_EQ(filter.state.position, 1'000'000);
}

}  // namespace
}  // namespace analyser
