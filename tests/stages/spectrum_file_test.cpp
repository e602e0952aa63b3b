/*
 * Checks the spectrum stage's file "sp.dat" against lines built by hand: one fixed-width line for
 * each of channels 1 to 500, written afresh over an older file. It also checks three ways the file
 * can fail: a directory in its place, a full device, and a folder without write permission. In
 * each case the run must end with exit code 1 and the run-time's severe error report. Channel 1
 * must already be drawn, nothing may be reported in the text rows, and where it is checked,
 * channel 2 must not be drawn.
 */
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "stage_harness.h"
#include "stages/peak_report.h"
#include "stages/spectrum_stage.h"

namespace {

using analyser::spectrum;
using namespace stages_test;

// One line of "sp.dat" built by hand: the channel right-aligned in 12
// columns, the whole-number count in 25 (0 in exponent form), CR LF.
std::string expected_line(int channel, double count) {
    // Each line is 12 + 25 + 2 = 39 bytes. For example, channel 1 with count 5 gives 11 blanks,
    // "1", 8 blanks and "5.000000000000000".
    const std::string number = std::to_string(channel);
    // Only a zero count takes the exponent form; any other count is cut to a whole number and
    // given 15 zero decimals.
    const std::string value = count == 0 ? "0.000000000000000E+000"
                                         : std::to_string((long long)count) + ".000000000000000";
    return std::string(12 - number.size(), ' ') + number + std::string(25 - value.size(), ' ') + value + "\r\n";
}

std::string expected_file(const spectrum& s) {
    std::string all;
    // Covers channels 1 to 500 only, so counts beyond channel 500 never reach the expected text.
    for (int c = 1; c <= 500; ++c) all += expected_line(c, s(c));
    return all;
}

std::string file_content(const char* name) {
    std::ifstream in(name, std::ios::binary);
    // Reads in binary mode so the CR LF endings arrive unchanged.
    return {std::istreambuf_iterator<char>(in), {}};
}

spectrum small_spectrum() {
    spectrum s;
    s(1) = 5;
    s(3) = 12;
    // A seven-digit count gives a 23-character value, which still fits its 25 columns with 2
    // blanks to spare.
    s(4) = 9999999;
    s(250) = 400;
    s(500) = 1;
    s(600) = 9;  // beyond the file
    return s;
}

// The stage and then the report, as the run has them.
void spectrum_and_report(const spectrum& s) {
    // The stage runs while the report's argument is built, so the report comes only after the
    // stage returns.
    analyser::write_final_report(s, {analyser::plot_and_write_spectrum(s), 0, 3.5f, 1.0f});
}

class spectrum_file : public working_directory_test {};

TEST_F(spectrum_file, created_with_500_lines_of_37_characters) {
    const spectrum s = small_spectrum();
    const auto run = run_in_window([&] { analyser::plot_and_write_spectrum(s); });
    ASSERT_EQ(run.exit_code, 0);

    const std::string content = file_content("sp.dat");
    // 500 lines x 39 bytes.
    EXPECT_EQ(content.size(), 19'500u);
    EXPECT_EQ(content.substr(0, 39), "           1        5.000000000000000\r\n");
    EXPECT_EQ(content.substr(39, 39), "           2   0.000000000000000E+000\r\n");
    EXPECT_EQ(content.substr(3 * 39, 39), "           4  9999999.000000000000000\r\n");
    EXPECT_EQ(content, expected_file(s));
}

TEST_F(spectrum_file, longer_older_file_is_replaced_whole) {
    {
        std::ofstream old("sp.dat", std::ios::binary);
        // 1000 lines of over 30 bytes each, well above 19,500, so a file that was not truncated
        // would show.
        for (int i = 0; i < 1000; ++i) old << "an older line of some other run, " << i << "\n";
    }
    ASSERT_GT(std::filesystem::file_size("sp.dat"), 19'500u);
    const spectrum s = small_spectrum();
    const auto run = run_in_window([&] { analyser::plot_and_write_spectrum(s); });
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_EQ(std::filesystem::file_size("sp.dat"), 19'500u);
    EXPECT_EQ(file_content("sp.dat"), expected_file(s));
}

// What the window shows after a fatal error on "sp.dat": the error box,
// channel 1 (and the count ticks) drawn, no report, exit code 1.
struct failure_seen {
    int exit_code = -1;
    std::string report;
    bool report_lines_absent = false;
    bool channel_1_drawn = false;
    bool channel_2_drawn = false;
};

failure_seen run_into_file_error() {
    spectrum s;
    s(1) = 1;
    s(2) = 1;
    s(900) = 2;  // scale 2: count tick 10 at y = 5 is clipped, level 20 too
    // The typed newline answers the pause the run reaches.
    const auto run = run_in_window([&] { spectrum_and_report(s); }, {"\n"});
    failure_seen seen;
    // A run that gave no exit code shows as -1.
    seen.exit_code = run.exit_code.value_or(-1);
    seen.report = outcome_text::error_report(run);
    seen.report_lines_absent = outcome_text::blank(run);
    // Looks at each channel's column at height 0.5 of the plot; white there means the channel was
    // drawn.
    const pixel one = spectrum_pixel(channel_x(1), 0.5);
    const pixel two = spectrum_pixel(channel_x(2), 0.5);
    seen.channel_1_drawn = run.pixel(one.column, one.row) == white;
    seen.channel_2_drawn = run.pixel(two.column, two.row) == white;
    return seen;
}

TEST_F(spectrum_file, a_directory_in_its_place_is_an_open_failure) {
    // The open fails because a directory cannot be opened as the spectrum file.
    ASSERT_TRUE(std::filesystem::create_directory("sp.dat"));
    const failure_seen seen = run_into_file_error();
    EXPECT_EQ(seen.exit_code, 1);
    EXPECT_EQ(seen.report, "pulsert: severe (30): open failure, unit 11, file sp.dat");
    EXPECT_TRUE(seen.report_lines_absent);
    EXPECT_TRUE(seen.channel_1_drawn);
    EXPECT_FALSE(seen.channel_2_drawn);
}

TEST_F(spectrum_file, a_full_device_is_a_write_error) {
    // The open succeeds but writes fail, because /dev/full reports no space.
    std::filesystem::create_symlink("/dev/full", "sp.dat");
    const failure_seen seen = run_into_file_error();
    EXPECT_EQ(seen.exit_code, 1);
    EXPECT_EQ(seen.report, "pulsert: severe (38): error during write, unit 11, file sp.dat");
    EXPECT_TRUE(seen.report_lines_absent);
    EXPECT_TRUE(seen.channel_1_drawn);
}

// A folder the program may not write to. Root may write anywhere, so the
// run happens as an unprivileged user, who must find the folder closed.
TEST_F(spectrum_file, a_read_only_folder_refuses_access) {
    // Removes every write bit from the test's own folder.
    std::filesystem::permissions(directory.path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                     std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                     std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    // The scenario runs in a forked child, so its results come back as one text compared at once
    // below.
    const std::string got = scratch::as_unprivileged_user([] {
        // Recorded first because a writable folder would leave the failure untested.
        const bool writable = access(".", W_OK) == 0;
        const failure_seen seen = run_into_file_error();
        std::ostringstream text;
        text << "folder writable " << writable << "\nexit code " << seen.exit_code << "\nreport " << seen.report
             << "\nreport lines absent " << seen.report_lines_absent << "\nchannel 1 drawn " << seen.channel_1_drawn
             << "\nchannel 2 drawn " << seen.channel_2_drawn << "\nsp.dat exists " << (access("sp.dat", F_OK) == 0)
             << '\n';
        return text.str();
    });
    EXPECT_EQ(got,
              "folder writable 0\n"  // else the test proves nothing
              "exit code 1\n"
              "report pulsert: severe (600): access not allowed\n"
              "report lines absent 1\n"
              "channel 1 drawn 1\n"
              "channel 2 drawn 0\n"
              "sp.dat exists 0\n");
}

}  // namespace
