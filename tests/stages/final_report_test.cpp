/*
 * Checks the four report lines that the final report shows in a headless window, and the pause for
 * Enter that follows them. expect_rows matches the start of each row to its line and requires the
 * rest of that row, and the row after the last line, to be blank. Numbers fill fixed columns: each
 * integer takes 12 and each real takes 16. Small reals come out in the exponent form, and NaN
 * appears when the peak is empty. The last case gives the report the total that
 * plot_and_write_spectrum returned.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stage_harness.h"
#include "stages/peak_report.h"
#include "stages/spectrum_stage.h"

namespace {

using analyser::spectrum;
using stages_test::run_in_window;

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Each row shows its line from the text's leading blank on, the rest of
// the row blank.
void expect_rows(const platform::headless::outcome& run, const std::vector<std::string>& lines) {
    // There must be one row more than the lines, so that the row after them can be checked to be
    // blank.
    ASSERT_GE(run.text_rows.size(), lines.size() + 1);
    for (std::size_t r = 0; r < lines.size(); ++r) {
        const std::string& row = run.text_rows[r];
        EXPECT_EQ(row.substr(0, lines[r].size()), lines[r]) << "row " << r + 1;
        EXPECT_EQ(row.find_first_not_of(' ', lines[r].size()), std::string::npos) << "row " << r + 1;
    }
    const std::string& after = run.text_rows[lines.size()];
    EXPECT_EQ(after.find_first_not_of(' '), std::string::npos);
}

TEST(final_report, four_lines_with_their_items_then_a_pause) {
    spectrum s;
    // The peak holds 4 items, so the mean is (3·80 + 120) / 4 = 90. The squared deviations are
    // 3·100 + 900 = 1200, and 1200 / 4 = 300, whose root is 17.320509, so sigma divides by the
    // count.
    s(80) = 3;
    s(120) = 1;
    const auto run = run_in_window([&] {
        analyser::write_final_report(
            s, {.spectrum_total = 4, .npuls = -7, .trigger = 3.5f, .sigr = std::numeric_limits<float>::quiet_NaN()});
    });
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.pauses, 1);
    expect_rows(run, {
                         " obdelani sunki, vsi sunki " + blanks(11) + "4" + blanks(10) + "-7",
                         " sunki v vrhu " + blanks(11) + "4",
                         " povprecje, sigma " + blanks(7) + "90.000000" + blanks(7) + "17.320509",
                         " trigger, sigr " + blanks(8) + "3.500000" + " NaN" + blanks(12),
                     });
}

TEST(final_report, empty_peak_shows_nan_and_every_other_number) {
    spectrum s;
    // Channels 10 and 151 both lie outside the peak, so it holds 0 items and the mean and sigma
    // show as NaN.
    s(10) = 5;
    s(151) = 2;
    const auto run = run_in_window(
        [&] { analyser::write_final_report(s, {.spectrum_total = 7, .npuls = 12, .trigger = 3.5f, .sigr = 0.25f}); });
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.pauses, 1);
    // Each real fills 16 columns: sigr 0.25 comes out in the exponent form, while 3.5 stays in the
    // fixed form.
    expect_rows(run, {
                         " obdelani sunki, vsi sunki " + blanks(11) + "7" + blanks(10) + "12",
                         " sunki v vrhu " + blanks(11) + "0",
                         " povprecje, sigma  NaN" + blanks(12) + " NaN" + blanks(12),
                         " trigger, sigr " + blanks(8) + "3.500000" + blanks(4) + "2.500000E-01",
                     });
}

TEST(final_report, waits_for_enter_before_the_program_ends) {
    spectrum s;
    s(100) = 1;
    // Nothing is typed, so the window is closed instead of Enter being pressed: no exit code is
    // set and no pause is counted.
    const auto run = run_in_window([&] { analyser::write_final_report(s, {1, 1, 3.5f, 1.0f}); }, /*typed=*/{});
    EXPECT_TRUE(run.window_closed);
    EXPECT_FALSE(run.exit_code.has_value());
    EXPECT_EQ(run.pauses, 0);
    // The 26 columns are the 14-character label followed by the count in 12.
    EXPECT_EQ(run.text_rows[1].substr(0, 26), " sunki v vrhu " + blanks(11) + "1");
}

class spectrum_then_report : public stages_test::working_directory_test {};

// The report's first line goes on row 1 of the cleared window, with the
// total of channels 1 to 500 that the spectrum stage formed.
TEST_F(spectrum_then_report, report_follows_the_spectrum_plot_on_row_one) {
    spectrum s;
    s(80) = 3;
    s(120) = 1;
    s(500) = 2;
    // Channel 700 lies beyond 500, so the total is 3 + 1 + 2 = 6; channel 500 counts in that total
    // but not in the peak.
    s(700) = 50;
    const auto run = run_in_window([&] {
        analyser::write_final_report(
            s, {.spectrum_total = analyser::plot_and_write_spectrum(s), .npuls = 6, .trigger = 3.5f, .sigr = 1.5f});
    });
    EXPECT_EQ(run.exit_code, 0);
    expect_rows(run, {
                         " obdelani sunki, vsi sunki " + blanks(11) + "6" + blanks(11) + "6",
                         " sunki v vrhu " + blanks(11) + "4",
                         " povprecje, sigma " + blanks(7) + "90.000000" + blanks(7) + "17.320509",
                         " trigger, sigr " + blanks(8) + "3.500000" + blanks(8) + "1.500000",
                     });
}

}  // namespace
