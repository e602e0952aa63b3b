// One page of the viewer, pixel by pixel: where the samples and the zero
// line fall, what is clipped, and which point covers which.
#include <cmath>
#include <limits>

#include "viewer_harness.h"

namespace viewer_test {
namespace {

using page_pixels = viewer_test;

// Sets every sample of page 1 that falls into `column` to `value`.
void set_column(runtime::sample_stream& stream, int column, double value) {
    for (int k = 1; k <= 800; ++k)
        if (column_of(k) == column) stream.samples[std::size_t(k - 1)] = value;
}

TEST_F(page_pixels, the_800_samples_fill_columns_144_to_623) {
    auto stream = constant_stream(0.0);
    for (int i = 1; i <= runtime::stream_samples; ++i) stream->samples[std::size_t(i - 1)] = i % 2 ? 1.0 : 3.0;
    write_stream(viewer_stream_file, *stream);

    const headless::outcome got = run_viewer_on(viewer_stream_file, 0);
    ASSERT_TRUE(got.window_closed);
    ASSERT_EQ(got.width, picture_width);
    ASSERT_EQ(got.height, picture_height);
    EXPECT_EQ(first_difference(got.picture, expected_page([](int k) { return k % 2 ? row_of_1_0 : row_of_3_0; })), "");

    // Two samples (one odd, one even) in 320 columns, one in 160.
    int both = 0, one = 0;
    for (int column = 0; column < picture_width; ++column) {
        const bool odd_shown = got.pixel(column, row_of_1_0) == white;
        const bool even_shown = got.pixel(column, row_of_3_0) == white;
        if (odd_shown && even_shown) ++both;
        else if (odd_shown || even_shown) ++one;
        const bool in_page = column >= 144 && column <= 623;
        EXPECT_EQ(got.pixel(column, zero_row), in_page ? grey : black) << column;
    }
    EXPECT_EQ(both, 320);
    EXPECT_EQ(one, 160);
}

struct clip_case {
    const char* name;
    double value;
    int row;
};

TEST_F(page_pixels, samples_beyond_the_world_window_are_clipped_at_half_a_row) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const clip_case cases[] = {
        {"top edge", 5.1, row_of_5_1},
        {"less than half a row above", 5.1 + 0.9 * half_row, row_of_5_1},
        {"more than half a row above", 5.1 + 1.1 * half_row, not_drawn},
        {"bottom edge", -0.7, row_of_m0_7},
        {"less than half a row below", -0.7 - 0.9 * half_row, row_of_m0_7},
        {"more than half a row below", -0.7 - 1.1 * half_row, not_drawn},
        {"far above", 1.0e9, not_drawn},
        {"far below", -1.0e9, not_drawn},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), not_drawn},
        {"infinity", infinity, not_drawn},
        {"minus infinity", -infinity, not_drawn},
    };
    // Everything else on 2.0; each case fills a column of its own.
    auto stream = constant_stream(2.0);
    auto case_column = [](std::size_t index) { return 160 + 20 * int(index); };
    for (std::size_t index = 0; index < std::size(cases); ++index)
        set_column(*stream, case_column(index), cases[index].value);
    write_stream(viewer_stream_file, *stream);

    const headless::outcome got = run_viewer_on(viewer_stream_file, 0);
    const picture expected = expected_page([&](int k) {
        for (std::size_t index = 0; index < std::size(cases); ++index)
            if (column_of(k) == case_column(index)) return cases[index].row;
        return row_of_2_0;
    });
    EXPECT_EQ(first_difference(got.picture, expected), "");
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const int column = case_column(index);
        int white_points = 0;
        for (int row = 0; row < picture_height; ++row) white_points += got.pixel(column, row) == white;
        EXPECT_EQ(white_points, cases[index].row == not_drawn ? 0 : 1) << cases[index].name;
        EXPECT_EQ(got.pixel(column, zero_row), grey) << cases[index].name;  // the zero line is always drawn
    }
}

TEST_F(page_pixels, a_later_point_covers_an_earlier_one_on_the_zero_row) {
    auto stream = constant_stream(2.0);
    stream->samples[0] = 0.0;  // k = 1 and k = 2 share column 144
    stream->samples[1] = 1.0;
    stream->samples[4] = 0.0;  // k = 5 alone in column 146
    stream->samples[5] = 1.0;  // k = 6 and k = 7 share column 147
    stream->samples[6] = 0.0;
    write_stream(viewer_stream_file, *stream);

    const headless::outcome got = run_viewer_on(viewer_stream_file, 0);
    // Sample 2's grey zero-line point covers sample 1's white point.
    EXPECT_EQ(got.pixel(144, zero_row), grey);
    EXPECT_EQ(got.pixel(144, row_of_1_0), white);
    // A sample on its own zero-line point shows white.
    EXPECT_EQ(got.pixel(146, zero_row), white);
    // Sample 7's white point comes after sample 6's grey one.
    EXPECT_EQ(got.pixel(147, zero_row), white);
    EXPECT_EQ(got.pixel(147, row_of_1_0), white);
    const picture expected = expected_page([](int k) {
        if (k == 1 || k == 5 || k == 7) return zero_row;
        if (k == 2 || k == 6) return row_of_1_0;
        return row_of_2_0;
    });
    EXPECT_EQ(first_difference(got.picture, expected), "");
}

}  // namespace
}  // namespace viewer_test
