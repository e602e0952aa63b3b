// Lines built from items: the added blank, the 79-character room, numbers
// that move to a new line and texts that split.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyser/free_format.h"

namespace {

using analyser::assemble_lines;
using lines = std::vector<std::string>;

std::string blanks(int n) { return std::string(std::size_t(n), ' '); }

TEST(line_assembly, stop_with_time_is_twenty_characters) {
    const lines got = assemble_lines({"stop", std::int32_t(1230), " ms"});
    EXPECT_EQ(got, lines{" stop" + blanks(8) + "1230 ms"});
    EXPECT_EQ(got[0].size(), 20u);
}

TEST(line_assembly, number_lines_of_the_spectrum_file) {
    EXPECT_EQ(assemble_lines({std::int32_t(1), 0.0}),
              lines{blanks(11) + "1" + blanks(3) + "0.000000000000000E+000"});
    EXPECT_EQ(assemble_lines({std::int32_t(5), 3.5}), lines{blanks(11) + "5" + blanks(8) + "3.500000000000000"});
}

TEST(line_assembly, leading_blank_text_then_numbers_without_separators) {
    EXPECT_EQ(assemble_lines({" obdelani sunki, vsi sunki ", std::int32_t(12), std::int32_t(-3)}),
              lines{"  obdelani sunki, vsi sunki " + blanks(10) + "12" + blanks(10) + "-3"});
    EXPECT_EQ(assemble_lines({" sigma", std::int32_t(4), 2.0}),
              lines{"  sigma" + blanks(11) + "4" + blanks(8) + "2.000000000000000"});
}

TEST(line_assembly, text_after_text_and_empty_text) {
    EXPECT_EQ(assemble_lines({"a", "b"}), lines{" ab"});
    EXPECT_EQ(assemble_lines({""}), lines{" "});
    EXPECT_EQ(assemble_lines({}), lines{""});
}

TEST(line_assembly, a_number_that_does_not_fit_starts_a_new_line) {
    // 3 doubles take 75 columns, a fourth would need 100: new line. Six
    // integers take 72; a seventh fits no more (84 > 79).
    const lines doubles = assemble_lines({1.0, 2.0, 3.0, 4.0});
    ASSERT_EQ(doubles.size(), 2u);
    EXPECT_EQ(doubles[0].size(), 75u);
    EXPECT_EQ(doubles[1], blanks(8) + "4.000000000000000");

    const lines integers = assemble_lines({std::int32_t(1), std::int32_t(2), std::int32_t(3), std::int32_t(4),
                                           std::int32_t(5), std::int32_t(6), std::int32_t(7)});
    ASSERT_EQ(integers.size(), 2u);
    EXPECT_EQ(integers[0].size(), 72u);
    EXPECT_EQ(integers[1], blanks(11) + "7");

    // A field that ends exactly at column 79 still fits.
    const lines exact = assemble_lines({std::string_view(std::string(66, 'x')), std::int32_t(9)});
    EXPECT_EQ(exact, lines{" " + std::string(66, 'x') + blanks(11) + "9"});
}

TEST(line_assembly, a_long_text_splits_with_one_added_blank) {
    const std::string text(100, 'y');
    const lines got = assemble_lines({std::string_view(text)});
    EXPECT_EQ(got, (lines{" " + std::string(78, 'y'), " " + std::string(22, 'y')}));

    const std::string longer(200, 'z');
    const lines three = assemble_lines({std::int32_t(1), std::string_view(longer)});
    EXPECT_EQ(three, (lines{blanks(11) + "1" + std::string(67, 'z'), " " + std::string(78, 'z'),
                            " " + std::string(55, 'z')}));
}

}  // namespace
