// The live plot drawn by the per-sample loop into a headless picture of
// 1024 x 768: viewport 95..671, world x -0.1..1.1, y -0.1..5.1.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "numerics/pulse_filter.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "plotting/live_plot.h"
#include "runtime/window_setup.h"
#include "world_pixel.h"

namespace analyser {
namespace {

constexpr std::uint32_t black = 0x000000, light_grey = 0xF0F0F0, white = 0xFFFFFF, yellow = 0x00FFFF,
                        magenta = 0xFF00FF;
constexpr int low = 95, high = 671;

// The world-to-pixel mapping for this picture, worked out by the tests.
constexpr world_pixel::view live_view{low, high, -0.1, -0.1, 1.1, 5.1};
int column_of(double x) { return world_pixel::column_of(live_view, x); }
int row_of(double y) { return world_pixel::row_of(live_view, y); }

struct plot_setting {
    double amplitude, baseline;  // held fixed: zero gains
    double sample;               // every sample of the stream
};

// Runs 1000 samples through the loop with the platform plotter.
platform::headless::outcome draw(const plot_setting& setting) {
    platform::headless::script answer_yes;
    answer_yes.box_answers = {platform::box_answer::yes};
    return platform::headless::run(
        [&] {
            runtime::set_up_window();
            platform::windowconfig config{};
            ASSERT_TRUE(platform::_getwindowconfig(config));
            ASSERT_EQ(config.pixel_height, 768);
            set_live_plot_window();

            auto gains = std::make_unique<gain_table>();
            auto shape = std::make_unique<pulse_shape_table>();
            auto counts = std::make_unique<spectrum>();
            pulse_filter filter{*gains, *shape, 3.5f, 1000.0f};  // no start can interfere
            filter.state.amplitude = setting.amplitude;
            filter.state.baseline = setting.baseline;
            for (int i = 1; i <= 1000; ++i) filter.step(i, setting.sample, *counts, live_plot{});
        },
        answer_yes);
}

TEST(live_plot, mapping_reference_matches_the_stated_points) {
    EXPECT_EQ(column_of(0.0), 143);
    EXPECT_EQ(row_of(0.0), 660);
    EXPECT_EQ(column_of(0.5), 383);
    EXPECT_EQ(row_of(1.0), 549);
}

TEST(live_plot, draws_samples_1_to_799_in_their_columns) {
    const auto picture = draw({2.0, 3.0, 1.0});
    ASSERT_EQ(picture.height, 768);
    const int first = column_of(0.0), second = column_of(1.0 / 800), last = column_of(798.0 / 800);
    EXPECT_EQ(first, 143);
    EXPECT_EQ(second, 144);
    EXPECT_EQ(last, 622);

    const int zero = row_of(0.0), start_value = row_of(double(0.2f)), sample = row_of(1.0), amplitude = row_of(2.0),
              baseline = row_of(3.0);
    for (int column : {first, second, last}) {
        EXPECT_EQ(picture.pixel(column, zero), light_grey) << column;
        EXPECT_EQ(picture.pixel(column, amplitude), yellow) << column;
        EXPECT_EQ(picture.pixel(column, baseline), magenta) << column;
    }
    // Samples 1 and 2 process the history's start value.
    EXPECT_EQ(picture.pixel(first, start_value), white);
    EXPECT_EQ(picture.pixel(second, start_value), white);
    EXPECT_EQ(picture.pixel(first, sample), black);
    EXPECT_EQ(picture.pixel(last, sample), white);
    EXPECT_EQ(picture.pixel(last, start_value), black);

    // Samples 800 to 881 would fall right of sample 799's column.
    for (int column = last + 1; column <= high; ++column)
        for (int row = low; row <= high; ++row) ASSERT_EQ(picture.pixel(column, row), black) << column << "," << row;
}

struct overlap_case {
    plot_setting setting;
    double y;              // where two of the points meet
    std::uint32_t colour;  // the one drawn later
};
class live_plot_order : public testing::TestWithParam<overlap_case> {};

TEST_P(live_plot_order, later_point_covers_earlier_one) {
    const auto picture = draw(GetParam().setting);
    EXPECT_EQ(picture.pixel(column_of(798.0 / 800), row_of(GetParam().y)), GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(grey_white_yellow_magenta, live_plot_order,
                         testing::Values(overlap_case{{2.0, 3.0, 0.0}, 0.0, white},
                                         overlap_case{{2.0, 3.0, 2.0}, 2.0, yellow},
                                         overlap_case{{3.0, 3.0, 1.0}, 3.0, magenta},
                                         overlap_case{{2.0, 0.0, 1.0}, 0.0, magenta}));

}  // namespace
}  // namespace analyser
