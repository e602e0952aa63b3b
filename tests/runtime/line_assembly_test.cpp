// Lines built from items: the added blank, the 79-character room (78 for a
// window line that begins with a number), numbers that move to a new line
// and texts that split.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/free_format.h"

namespace {

using runtime::assemble_lines;
using runtime::destination;
using lines = std::vector<std::string>;

std::string blanks(int n) { return std::string(std::size_t(n), ' '); }

TEST(line_assembly, stop_with_time_is_twenty_characters) {
    const lines got = assemble_lines(destination::window, {"stop", std::int32_t(1230), " ms"});
    EXPECT_EQ(got, lines{" stop" + blanks(8) + "1230 ms"});
    EXPECT_EQ(got[0].size(), 20u);
}

TEST(line_assembly, number_lines_of_the_spectrum_file) {
    EXPECT_EQ(assemble_lines(destination::file, {std::int32_t(1), 0.0}),
              lines{blanks(11) + "1" + blanks(3) + "0.000000000000000E+000"});
    EXPECT_EQ(assemble_lines(destination::file, {std::int32_t(5), 3.5}),
              lines{blanks(11) + "5" + blanks(8) + "3.500000000000000"});
}

TEST(line_assembly, leading_blank_text_then_numbers_without_separators) {
    EXPECT_EQ(assemble_lines(destination::window, {" obdelani sunki, vsi sunki ", std::int32_t(12), std::int32_t(-3)}),
              lines{"  obdelani sunki, vsi sunki " + blanks(10) + "12" + blanks(10) + "-3"});
    EXPECT_EQ(assemble_lines(destination::window, {" sigma", std::int32_t(4), 2.0}),
              lines{"  sigma" + blanks(11) + "4" + blanks(8) + "2.000000000000000"});
}

TEST(line_assembly, text_after_text_and_empty_text) {
    EXPECT_EQ(assemble_lines(destination::window, {"a", "b"}), lines{" ab"});
    EXPECT_EQ(assemble_lines(destination::window, {""}), lines{" "});
    EXPECT_EQ(assemble_lines(destination::window, {}), lines{""});
}

TEST(line_assembly, a_number_that_does_not_fit_starts_a_new_line) {
    // 3 doubles take 75 columns, a fourth would need 100: new line. Six
    // integers take 72; a seventh fits no more (84 > 79).
    const lines doubles = assemble_lines(destination::window, {1.0, 2.0, 3.0, 4.0});
    ASSERT_EQ(doubles.size(), 2u);
    EXPECT_EQ(doubles[0].size(), 75u);
    EXPECT_EQ(doubles[1], blanks(8) + "4.000000000000000");

    const lines integers = assemble_lines(
        destination::window, {std::int32_t(1), std::int32_t(2), std::int32_t(3), std::int32_t(4), std::int32_t(5),
                              std::int32_t(6), std::int32_t(7)});
    ASSERT_EQ(integers.size(), 2u);
    EXPECT_EQ(integers[0].size(), 72u);
    EXPECT_EQ(integers[1], blanks(11) + "7");

    // A field that ends exactly at column 79 still fits.
    const lines exact = assemble_lines(destination::window, {std::string_view(std::string(66, 'x')), std::int32_t(9)});
    EXPECT_EQ(exact, lines{blanks(1) + std::string(66, 'x') + blanks(11) + "9"});
}

TEST(line_assembly, a_long_text_splits_with_one_added_blank) {
    const std::string text(100, 'y');
    const lines got = assemble_lines(destination::window, {std::string_view(text)});
    EXPECT_EQ(got, (lines{" " + std::string(78, 'y'), " " + std::string(22, 'y')}));

    const std::string longer(200, 'z');
    const lines three = assemble_lines(destination::file, {std::int32_t(1), std::string_view(longer)});
    EXPECT_EQ(three,
              (lines{blanks(11) + "1" + std::string(67, 'z'), " " + std::string(78, 'z'), " " + std::string(55, 'z')}));
}

// The room at its border, for either destination: a line led by the integer
// 1 or by a text, then a run of x's, then (in some cases) the double 2.0.
// A window line led by a number holds 78 characters in all; a window line led
// by a text holds its added blank and 78 more; a file line holds 79.
struct border_case {
    const char* name;
    destination to;
    bool number_first;
    std::size_t xs;
    bool double_last;
    lines expected;
};

std::string xs(std::size_t n) { return std::string(n, 'x'); }
const std::string one = blanks(11) + "1";                 // integer 1, 12 columns
const std::string two = blanks(8) + "2.000000000000000";  // double 2.0, 25 columns

TEST(line_assembly, room_at_the_border) {
    const border_case cases[] = {
        {"window, number, text fits exactly", destination::window, true, 66, false, {one + xs(66)}},
        {"window, number, text one over", destination::window, true, 67, false, {one + xs(66), " x"}},
        {"file, number, text fits exactly", destination::file, true, 67, false, {one + xs(67)}},
        {"file, number, text one over", destination::file, true, 68, false, {one + xs(67), " x"}},
        {"window, number, last number fits exactly", destination::window, true, 41, true, {one + xs(41) + two}},
        {"window, number, last number one over", destination::window, true, 42, true, {one + xs(42), two}},
        {"file, number, last number fits exactly", destination::file, true, 42, true, {one + xs(42) + two}},
        {"file, number, last number one over", destination::file, true, 43, true, {one + xs(43), two}},
        {"window, text fits exactly", destination::window, false, 78, false, {blanks(1) + xs(78)}},
        {"window, text one over", destination::window, false, 79, false, {blanks(1) + xs(78), " x"}},
        {"file, text fits exactly", destination::file, false, 78, false, {blanks(1) + xs(78)}},
        {"file, text one over", destination::file, false, 79, false, {blanks(1) + xs(78), " x"}},
        {"window, text, last number fits exactly", destination::window, false, 53, true, {blanks(1) + xs(53) + two}},
        {"window, text, last number one over", destination::window, false, 54, true, {blanks(1) + xs(54), two}},
        {"file, text, last number fits exactly", destination::file, false, 53, true, {blanks(1) + xs(53) + two}},
        {"file, text, last number one over", destination::file, false, 54, true, {blanks(1) + xs(54), two}},
    };
    for (const border_case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = xs(c.xs);
        const std::string_view x(text);
        lines got;
        if (c.number_first && c.double_last) got = assemble_lines(c.to, {std::int32_t(1), x, 2.0});
        else if (c.number_first) got = assemble_lines(c.to, {std::int32_t(1), x});
        else if (c.double_last) got = assemble_lines(c.to, {x, 2.0});
        else got = assemble_lines(c.to, {x});
        EXPECT_EQ(got, c.expected);
    }
}

TEST(line_assembly, a_number_moved_to_a_new_line_leads_it) {
    // The double does not fit after the x's and goes to a new line, which it
    // leads: 54 y's then fill a window line one over, a file line exactly.
    const std::string tail(54, 'y');
    EXPECT_EQ(
        assemble_lines(destination::window, {std::int32_t(1), std::string_view(xs(42)), 2.0, std::string_view(tail)}),
        (lines{one + xs(42), two + std::string(53, 'y'), " y"}));
    EXPECT_EQ(
        assemble_lines(destination::file, {std::int32_t(1), std::string_view(xs(43)), 2.0, std::string_view(tail)}),
        (lines{one + xs(43), two + tail}));
}

}  // namespace
