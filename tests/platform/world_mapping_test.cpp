// Viewport bounds, the world-to-pixel mapping with its rounding and
// clipping, and what a clear keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/headless.h"
#include "platform/text.h"
#include "window_helpers.h"

namespace {

using platform::headless::outcome;
using platform::headless::run;
using platform::headless::script;

// Colours are 0xRRGGBB. White is what square_viewport_window sets, and green is the colour the
// live-plot points are drawn in.
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t green = 0x00FF00;

// Only the size is set; every other field keeps the script's defaults.
script screen(int width, int height) {
    script s;
    s.width = width;
    s.height = height;
    return s;
}

// The scan runs row by row and then column by column, so the list comes out ordered by row and
// then by column. Any nonzero pixel counts as lit, which makes black the background.
std::vector<std::pair<int, int>> lit_pixels(const outcome& result) {
    std::vector<std::pair<int, int>> lit;
    for (int row = 0; row < result.height; ++row)
        for (int column = 0; column < result.width; ++column)
            if (result.pixel(column, row) != 0) lit.emplace_back(column, row);
    return lit;
}

struct viewport_case {
    int width, height;
    int left, top, right, bottom;  // the viewport the corners must show
};

class square_viewport : public ::testing::TestWithParam<viewport_case> {};

// The world window's corners fall on the viewport's corners, so the lit
// corners show the viewport the platform holds.
TEST_P(square_viewport, corners_fall_on_its_bounds) {
    const viewport_case c = GetParam();
    const outcome result = run(
        [] {
            platform_test::square_viewport_window();
            // World 0..1 on both axes covers the viewport with y pointing up, so world (0, 0)
            // lands on (left, bottom).
            platform::_setwindow(true, 0.0, 0.0, 1.0, 1.0);
            platform::_setpixel_w(0.0, 0.0);
            platform::_setpixel_w(1.0, 1.0);
            platform::_setpixel_w(0.0, 1.0);
            platform::_setpixel_w(1.0, 0.0);
        },
        screen(c.width, c.height));
    // The corners are listed in lit_pixels' row-major order: the top two first, then the bottom
    // two.
    const std::vector<std::pair<int, int>> expected{
        {c.left, c.top}, {c.right, c.top}, {c.left, c.bottom}, {c.right, c.bottom}};
    EXPECT_EQ(lit_pixels(result), expected);
}

INSTANTIATE_TEST_SUITE_P(
    heights, square_viewport,
    ::testing::Values(viewport_case{1024, 768, 95, 95, 671, 671}, viewport_case{1024, 767, 95, 95, 670, 670},
                      viewport_case{1024, 769, 96, 96, 672, 672}, viewport_case{1280, 1024, 127, 127, 895, 895},
                      viewport_case{1920, 1080, 134, 134, 944, 944}, viewport_case{1920, 1200, 149, 149, 1049, 1049},
                      // narrower than the right bound: cut at the last column
                      viewport_case{768, 1024, 127, 127, 767, 895}));

TEST(world_mapping, narrow_picture_spreads_x_over_the_641_clamped_columns) {
    const outcome result = run(
        [] {
            platform_test::square_viewport_window();
            platform::_setwindow(true, 0.0, 0.0, 1.0, 1.0);
            platform::_setpixel_w(0.5, 0.5);
            platform::_setpixel_w(0.25, 0.0);
        },
        screen(768, 1024));
    // Sx = (767 - 127) / 1 = 640; Sy = (895 - 127) / 1 = 768.
    EXPECT_EQ(result.pixel(127 + 320, 895 - 384), white);
    // y = 0 falls on the bottom row, 895, because the y axis points up.
    EXPECT_EQ(result.pixel(127 + 160, 895), white);
    EXPECT_EQ(lit_pixels(result).size(), 2u);
}

struct point_case {
    double x, y;
    int column, row;  // -1: not drawn
};

// The live plot's world window over a 768-high picture.
outcome live_plot_points(const std::vector<point_case>& points, std::vector<int>& results) {
    return run(
        [&] {
            platform_test::square_viewport_window();
            // This world window, 1.2 wide and 5.2 high, covers the 576-pixel square 95..671. That
            // gives Sx = 576 / 1.2 = 480 and Sy = 576 / 5.2, about 110.77, per world unit.
            platform::_setwindow(true, -0.1, -0.1, 1.1, 5.1);
            platform::_setcolorrgb(green);
            // Each return value is kept, so expect_points can tell drawn points from refused ones.
            for (const point_case& p : points) results.push_back(platform::_setpixel_w(p.x, p.y));
        },
        screen(1024, 768));
}

void expect_points(const std::vector<point_case>& points) {
    std::vector<int> results;
    const outcome result = live_plot_points(points, results);
    std::vector<std::pair<int, int>> expected;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const point_case& p = points[i];
        SCOPED_TRACE(::testing::Message() << "point (" << p.x << ", " << p.y << ")");
        // A drawn point returns the black it replaced, one not drawn -1.
        EXPECT_EQ(results[i], p.column < 0 ? -1 : 0);
        if (p.column >= 0) expected.emplace_back(p.column, p.row);
    }
    // The colour is checked at each expected pixel before the whole set is compared.
    for (const auto& [column, row] : expected) EXPECT_EQ(result.pixel(column, row), green) << column << ", " << row;
    // Sorting by row and then column matches lit_pixels' order, whatever order the points were
    // given in.
    std::sort(expected.begin(), expected.end(),
              [](auto a, auto b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
    EXPECT_EQ(lit_pixels(result), expected);
}

TEST(world_mapping, live_plot_points_at_height_768) {
    // For (0, 0), the column is 95 + 0.1 * 480 = 143 and the row is 671 - 0.1 * 110.77 = 659.92,
    // which rounds to 660. For (0.5, 1.0), the column is 95 + 0.6 * 480 = 383 and the row is 671 -
    // 1.1 * 110.77 = 549.15, which gives 549. The window's corners land on the viewport's corners.
    expect_points({{0.0, 0.0, 143, 660}, {0.5, 1.0, 383, 549}, {-0.1, -0.1, 95, 671}, {1.1, 5.1, 671, 95}});
}

// Sx = 576 / 1.2 = 480 and Sy = 576 / 5.2 per world unit: offsets of 0.4 and
// 0.6 pixel beyond each edge of the world window.
TEST(world_mapping, less_than_half_a_pixel_outside_is_drawn_on_the_edge) {
    // px and py are the world size of one pixel on each axis.
    const double px = 1.2 / 576.0, py = 5.2 / 576.0;
    std::vector<int> results;
    // The first four points lie 0.4 pixel beyond an edge and the last four lie 0.6 pixel beyond.
    // Their column and row fields go unused, because the checks below name the pixels directly.
    const outcome result = live_plot_points({{-0.1 - 0.4 * px, 0.0, 0, 0},
                                             {1.1 + 0.4 * px, 0.0, 0, 0},
                                             {0.0, -0.1 - 0.4 * py, 0, 0},
                                             {0.0, 5.1 + 0.4 * py, 0, 0},
                                             {-0.1 - 0.6 * px, 1.0, 0, 0},
                                             {1.1 + 0.6 * px, 1.0, 0, 0},
                                             {0.5, -0.1 - 0.6 * py, 0, 0},
                                             {0.5, 5.1 + 0.6 * py, 0, 0}},
                                            results);
    // x = -0.1 - 0.4 px rounds onto column 95. Its y of 0 lands on row 660, as in the plain case.
    EXPECT_EQ(result.pixel(95, 660), green);
    EXPECT_EQ(result.pixel(671, 660), green);
    // y = -0.1 - 0.4 py rounds onto the bottom row, 671. Its x of 0 lands on column 143.
    EXPECT_EQ(result.pixel(143, 671), green);
    EXPECT_EQ(result.pixel(143, 95), green);
    EXPECT_EQ(lit_pixels(result).size(), 4u);
    // Results 4 to 7 belong to the points 0.6 pixel out, and each returns -1.
    for (std::size_t i = 4; i < results.size(); ++i) EXPECT_EQ(results[i], -1) << i;
}

// With one world unit a pixel (world 0..576 over 95..671) u and v are the
// coordinates themselves, so the half-pixel limits are exact.
TEST(world_mapping, exactly_half_a_pixel_outside_is_not_drawn) {
    std::vector<int> drawn;
    const outcome result = run(
        [&] {
            platform_test::square_viewport_window();
            // One world unit per pixel over the 576-pixel square, so each offset is measured in
            // whole pixels.
            platform::_setwindow(true, 0.0, 0.0, 576.0, 576.0);
            // -0.49999 rounds onto the edge and is drawn (0). Exactly -0.5 is refused (-1), and
            // the same holds at the far edge.
            for (double u : {-0.49999, -0.5, 576.49999, 576.5}) drawn.push_back(platform::_setpixel_w(u, 288.0));
            for (double v : {-0.49999, -0.5, 576.49999, 576.5}) drawn.push_back(platform::_setpixel_w(288.0, v));
        },
        screen(1024, 768));
    EXPECT_EQ(drawn, (std::vector<int>{0, -1, 0, -1, 0, -1, 0, -1}));
    // u = -0.49999 lands on column 95. v = 288 gives row 671 - 288 = 383.
    EXPECT_EQ(result.pixel(95, 383), white);
    EXPECT_EQ(result.pixel(671, 383), white);
    EXPECT_EQ(result.pixel(383, 671), white);
    EXPECT_EQ(result.pixel(383, 95), white);
    EXPECT_EQ(lit_pixels(result).size(), 4u);
}

TEST(world_mapping, far_and_non_finite_points_are_never_drawn) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double big = std::numeric_limits<double>::max();
    std::vector<int> drawn;
    const outcome result = run(
        [&] {
            platform_test::square_viewport_window();
            platform::_setwindow(true, -0.1, -0.1, 1.1, 5.1);
            // Huge values, infinities and NaN on either axis must all be refused; NaN fails every
            // comparison with a bound.
            for (double y : {1.0e9, -1.0e9, inf, -inf, nan, big, -big}) drawn.push_back(platform::_setpixel_w(0.5, y));
            for (double x : {1.0e9, -1.0e9, inf, -inf, nan, big, -big}) drawn.push_back(platform::_setpixel_w(x, 1.0));
        },
        screen(1024, 768));
    // All 14 calls return -1 and no pixel changes.
    EXPECT_EQ(drawn, std::vector<int>(14, -1));
    EXPECT_TRUE(lit_pixels(result).empty());
}

TEST(world_mapping, set_window_orders_pairs_and_refuses_empty_ranges) {
    std::vector<int> results;
    const outcome result = run(
        [&] {
            platform_test::square_viewport_window();
            // Reversed pairs are accepted, with nonzero meaning success, and put in order. The
            // window becomes -0.1..1.1 by -0.1..5.1.
            results.push_back(platform::_setwindow(true, 1.1, 5.1, -0.1, -0.1));
            // An empty x range, 0..0, is refused with 0.
            results.push_back(platform::_setwindow(true, 0.0, 0.0, 0.0, 1.0));
            // An empty y range, 1..1, is refused the same way.
            results.push_back(platform::_setwindow(true, 0.0, 1.0, 1.0, 1.0));
            // The point lands at (143, 660), as under the first window, so the two refusals left
            // it in force.
            platform::_setpixel_w(0.0, 0.0);
        },
        screen(1024, 768));
    EXPECT_NE(results[0], 0);
    EXPECT_EQ(results[1], 0);
    EXPECT_EQ(results[2], 0);
    EXPECT_EQ(lit_pixels(result), (std::vector<std::pair<int, int>>{{143, 660}}));
}

TEST(world_mapping, viewport_is_clamped_to_the_picture) {
    const outcome result = run(
        [] {
            platform::windowconfig record = platform::default_window_record();
            platform::_setwindowconfig(record);
            // The bounds lie far outside the 64 x 48 picture, and the platform cuts them to 0..63
            // by 0..47.
            platform::_setviewport(-20, -20, 30000, 30000);
            platform::_setwindow(true, 0.0, 0.0, 1.0, 1.0);
            // World (0, 1) is the top-left pixel and world (1, 0) the bottom-right, because y
            // points up.
            platform::_setpixel_w(0.0, 1.0);
            platform::_setpixel_w(1.0, 0.0);
        },
        screen(64, 48));
    EXPECT_EQ(lit_pixels(result), (std::vector<std::pair<int, int>>{{0, 0}, {63, 47}}));
}

TEST(drawing, set_pixel_returns_the_previous_colour_and_set_colour_the_previous_colour) {
    std::vector<int> results;
    run(
        [&] {
            platform_test::square_viewport_window();
            platform::_setwindow(true, -0.1, -0.1, 1.1, 5.1);
            // The set returns the previous colour, which is the white set by
            // square_viewport_window.
            results.push_back(platform::_setcolorrgb(green));
            // A pixel returns the colour it replaced, here black (0).
            results.push_back(platform::_setpixel_w(0.0, 0.0));
            results.push_back(platform::_setcolorrgb(0x0000FF));
            // The second plot on the same pixel returns the green drawn there just before.
            results.push_back(platform::_setpixel_w(0.0, 0.0));
        },
        screen(1024, 768));
    EXPECT_EQ(results, (std::vector<int>{0xFFFFFF, 0, int(green), int(green)}));
}

TEST(drawing, clear_keeps_viewport_world_window_and_colour) {
    const outcome result = run(
        [] {
            platform_test::square_viewport_window();
            platform::_setwindow(true, -0.1, -0.1, 1.1, 5.1);
            platform::_setcolorrgb(green);
            platform::_setpixel_w(1.0, 1.0);
            platform::write_text("abc");
            platform::_clearscreen(platform::GCLEARSCREEN);
            // Drawn after the clear, (0, 0) still lands green at (143, 660). That shows the clear
            // kept the viewport, the world window and the colour.
            platform::_setpixel_w(0.0, 0.0);
            platform::write_text("Z");
        },
        screen(1024, 768));
    std::vector<std::pair<int, int>> lit = lit_pixels(result);
    // Only the new point and the glyph of "Z" in the top-left cell remain.
    std::erase_if(lit, [](auto p) { return p.first < 8 && p.second < 16; });
    EXPECT_EQ(lit, (std::vector<std::pair<int, int>>{{143, 660}}));
    EXPECT_EQ(result.pixel(143, 660), green);
    // Row 0 starts "Z  ": the clear removed "abc", and the next text starts again at the first
    // column.
    EXPECT_EQ(result.text_rows[0].substr(0, 3), "Z  ");
}

}  // namespace
