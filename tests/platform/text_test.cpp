// Window text: cells painted over the picture, wrapping, scrolling with
// the plots, and points drawn over text.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "platform/text.h"
#include "window_helpers.h"

namespace {

using platform::headless::outcome;
using platform::headless::run;
using platform::headless::script;

constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t red = 0x0000FF;

// 8 columns and 4 rows of text cells; with a height of 70 six pixel rows
// lie below the whole cells.
script small_screen(int height = 64) {
    script s;
    s.width = 64;
    s.height = height;
    return s;
}

// Expects the cell (row, column), counted from 1, to show `character`:
// its glyph in white on black.
void expect_cell(const outcome& result, int row, int column, unsigned char character) {
    const std::uint8_t* mask = platform::headless::glyph(character);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(result.pixel(8 * (column - 1) + x, 16 * (row - 1) + y), mask[y * 8 + x] ? white : 0u)
                << "cell " << row << "," << column << " pixel " << x << "," << y;
}

TEST(text, long_text_wraps_to_the_next_row) {
    const outcome result = run([] { platform::write_text("ABCDEFGHIJ"); }, small_screen());
    EXPECT_EQ(result.text_rows, (std::vector<std::string>{"ABCDEFGH", "IJ      ", "        ", "        "}));
    expect_cell(result, 1, 8, 'H');
    expect_cell(result, 2, 1, 'I');
}

TEST(text, wrap_waits_for_the_next_character) {
    // A full row leaves the position on it: the carriage return comes back
    // to the same row's first column.
    const outcome result = run(
        [] {
            platform::write_text("ABCDEFGH");
            platform::carriage_return();
            platform::write_text("x");
        },
        small_screen());
    EXPECT_EQ(result.text_rows[0], "xBCDEFGH");
    EXPECT_EQ(result.text_rows[1], "        ");
}

TEST(text, line_feed_keeps_the_column) {
    const outcome result = run(
        [] {
            platform::write_text("ab");
            platform::line_feed();
            platform::write_text("c");
        },
        small_screen());
    EXPECT_EQ(result.text_rows[1], "  c     ");
}

TEST(text, scrolling_moves_plots_with_the_text_and_blanks_the_bottom_row) {
    const int height = 70;
    const outcome result = run(
        [&] {
            platform_test::pixel_world(64, height);
            platform::_setcolorrgb(int(red));
            platform_test::plot_pixel(40, 40, height);  // in text row 3
            platform_test::plot_pixel(40, 56, height);  // in text row 4, the last
            platform_test::plot_pixel(40, 66, height);  // below the whole cells
            platform::write_text("1");
            for (int row = 2; row <= 4; ++row) {
                platform::carriage_return();
                platform::line_feed();
                platform::write_text(std::to_string(row));
            }
            platform::carriage_return();
            platform::line_feed();  // from the last row: scrolls
            platform::write_text("5");
        },
        small_screen(height));
    EXPECT_EQ(result.text_rows, (std::vector<std::string>{"2       ", "3       ", "4       ", "5       "}));
    EXPECT_EQ(result.pixel(40, 24), red);  // moved up one cell height
    EXPECT_EQ(result.pixel(40, 40), red);
    EXPECT_EQ(result.pixel(40, 56), 0u);   // the freed row is black
    EXPECT_EQ(result.pixel(40, 66), red);  // outside the text area: stays
    expect_cell(result, 1, 1, '2');
    expect_cell(result, 4, 1, '5');
}

TEST(text, wrap_from_the_last_row_scrolls) {
    const outcome result = run(
        [] {
            platform::write_text(std::string(32, 'a'));
            platform::write_text("b");
        },
        small_screen());
    EXPECT_EQ(result.text_rows, (std::vector<std::string>{"aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "b       "}));
}

TEST(text, a_line_over_a_plot_blanks_exactly_its_cells) {
    const int height = 64;
    const outcome result = run(
        [&] {
            platform_test::pixel_world(64, height);
            platform::_setcolorrgb(int(red));
            for (int column = 0; column < 64; ++column) platform_test::plot_pixel(column, 5, height);
            platform::write_text("AB");
        },
        small_screen(height));
    expect_cell(result, 1, 1, 'A');
    expect_cell(result, 1, 2, 'B');
    for (int column = 16; column < 64; ++column) EXPECT_EQ(result.pixel(column, 5), red) << column;
}

TEST(text, a_point_drawn_later_covers_text) {
    const int height = 64;
    const outcome result = run(
        [&] {
            platform_test::pixel_world(64, height);
            platform::write_text("A");
            platform::_setcolorrgb(int(red));
            platform_test::plot_pixel(0, 0, height);
        },
        small_screen(height));
    EXPECT_EQ(result.pixel(0, 0), red);
    EXPECT_EQ(result.text_rows[0][0], 'A');
}

TEST(text, clear_puts_the_next_text_on_row_one) {
    const outcome result = run(
        [] {
            platform::write_text("abc");
            platform::carriage_return();
            platform::line_feed();
            platform::write_text("def");
            platform::_clearscreen(platform::GCLEARSCREEN);
            platform::write_text("g");
        },
        small_screen());
    EXPECT_EQ(result.text_rows, (std::vector<std::string>{"g       ", "        ", "        ", "        "}));
    for (int row = 16; row < 64; ++row)
        for (int column = 0; column < 64; ++column) ASSERT_EQ(result.pixel(column, row), 0u);
}

}  // namespace
