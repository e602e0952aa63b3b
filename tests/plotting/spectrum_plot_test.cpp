#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "plotting/spectrum_plot.h"
#include "runtime/window_lines.h"
#include "stage_harness.h"
#include "stages/spectrum_stage.h"

namespace {

using analyser::spectrum;
using namespace stages_test;

struct plot_case {
    const char* name;
    std::vector<std::pair<int, double>> counts;  // channel, count
    float scale;
    std::int32_t total;
    std::vector<int> drawn_levels;  // count levels whose tick lies inside the plot
};

void PrintTo(const plot_case& c, std::ostream* out) { *out << c.name; }

std::vector<int> levels(int from, int to) {
    std::vector<int> k;
    for (int level = from; level <= to; level += 10) k.push_back(level);
    return k;
}

class spectrum_plot : public working_directory_test, public ::testing::WithParamInterface<plot_case> {};

constexpr std::uint32_t yellow = 0x00FFFF;
constexpr std::uint32_t probe = 0x123456;

TEST_P(spectrum_plot, marks_colours_and_total) {
    const plot_case& expected = GetParam();
    spectrum s;
    for (const auto& [channel, count] : expected.counts) s(channel) = count;

    std::int32_t total = -1;
    platform::colour colour_after = -1;
    const auto run = run_in_window([&] {
        // What the stop report leaves: a text line and the live plot.
        runtime::write_window_line({"stop", std::int32_t(1230), " ms"});
        platform::_setwindow(true, -0.1, -0.1, 1.1, 5.1);
        platform::_setcolorrgb(yellow);
        platform::_setpixel_w(1.0, 5.0);
        platform::_setpixel_w(0.0, 0.0);

        total = analyser::plot_and_write_spectrum(s);

        // The stage leaves white and its own world window in force.
        colour_after = platform::_setcolorrgb(probe);
        platform::_setpixel_w(0.5, 1.5);
    });
    ASSERT_EQ(run.exit_code, 0);
    ASSERT_EQ(run.height, 768);

    EXPECT_EQ(total, expected.total);
    EXPECT_EQ(colour_after, platform::colour(white));
    EXPECT_TRUE(outcome_text::blank(run));
    const pixel after = spectrum_pixel(0.5, 1.5);
    EXPECT_EQ(run.pixel(after.column, after.row), probe);

    int expected_lit = 1;  // the probe

    // Count ticks stand in their own column, left of channel 1.
    const pixel tick_column = spectrum_pixel(-1.0, 0.0);
    std::set<int> tick_rows;
    for (int level : expected.drawn_levels) {
        const pixel p = spectrum_pixel(-1.0, level / double(expected.scale));
        ASSERT_TRUE(in_viewport(p)) << level;
        EXPECT_EQ(run.pixel(p.column, p.row), green) << "count tick " << level;
        tick_rows.insert(p.row);
    }
    expected_lit += int(tick_rows.size());
    for (int row = 95; row <= 671; ++row)
        EXPECT_EQ(run.pixel(tick_column.column, row), tick_rows.count(row) ? green : black)
            << "tick column row " << row;

    for (int c = 1; c <= 500; ++c) {
        const double x = channel_x(c);
        const std::uint32_t mark = c % 100 == 0 ? green : c % 10 == 0 ? red : white;

        const pixel zero = spectrum_pixel(x, 0.0);
        EXPECT_EQ(run.pixel(zero.column, zero.row), white) << "zero line, channel " << c;
        ++expected_lit;

        const pixel tick = spectrum_pixel(x, -0.025);
        EXPECT_EQ(run.pixel(tick.column, tick.row), c % 10 == 0 ? mark : black) << "channel tick, channel " << c;
        if (c % 10 == 0) ++expected_lit;

        // A point on the zero line is covered by it.
        const pixel point = spectrum_pixel(x, s(c) / double(expected.scale));
        const bool on_zero_line = point.row == zero.row;
        EXPECT_EQ(run.pixel(point.column, point.row), on_zero_line ? white : mark) << "channel point " << c;
        if (!on_zero_line) ++expected_lit;
    }
    // Nothing else: the clear removed the text and the live plot.
    EXPECT_EQ(lit_pixels(run), expected_lit);
}

INSTANTIATE_TEST_SUITE_P(
    spectra, spectrum_plot,
    ::testing::Values(
        // Every count tick lies at y = 10 or above; channel points hide
        // under the white zero line, ticks keep red and green.
        plot_case{"empty", {}, 1.0f, 0, {}},
        // 1 is not greater than the starting scale 1.0: drawn at y = 1.0.
        plot_case{"largest_count_one", {{1, 1}, {10, 1}, {100, 1}, {257, 1}}, 1.0f, 4, {}},
        // Ticks at 0.025 .. 1.25, all inside; channel 300 green at y = 1.0.
        plot_case{"four_hundred_in_300", {{300, 400}, {299, 7}, {1, 3}}, 400.0f, 410, levels(10, 500)},
        // Channel 700 sets the scale only: ticks 10..100 at 0.2 .. 2.0,
        // 110..500 above the plot.
        plot_case{"fifty_in_700", {{700, 50}, {500, 20}, {20, 5}}, 50.0f, 25, levels(10, 100)},
        // A count equal to the scale leaves it; counts beyond channel 500
        // and the never-counted channel 1,000 still raise it. Level 420
        // lands on y = 2.1, the top row; 430 and above are clipped.
        plot_case{"scale_from_channel_1000", {{1000, 200}, {999, 200}, {400, 100}}, 200.0f, 100, levels(10, 420)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(spectrum_scale, largest_count_of_channels_1_to_1000_never_below_one) {
    spectrum s;
    EXPECT_EQ(analyser::spectrum_scale(s), 1.0f);
    s(1001) = 1e6;  // beyond the channels the scale looks at
    s(3) = 0.5;
    EXPECT_EQ(analyser::spectrum_scale(s), 1.0f);
    s(999) = 16777217.0;  // rounds to single on the way in
    EXPECT_EQ(analyser::spectrum_scale(s), 16777216.0f);
}

TEST(channel_position, ends_and_middle) {
    EXPECT_EQ(analyser::channel_position(1), -0.996);
    EXPECT_EQ(analyser::channel_position(250), 0.0);
    EXPECT_EQ(analyser::channel_position(500), 1.0);
}

}  // namespace
