// The pause, the stop and the error report as the user sees them, on the
// headless platform.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <string>
#include <vector>

#include "outcome_text.h"
#include "platform/headless.h"
#include "platform/text.h"
#include "runtime/clear_window.h"
#include "runtime/output_file.h"
#include "runtime/pause.h"
#include "runtime/run_end.h"
#include "runtime/sample_stream.h"
#include "runtime/window_lines.h"
#include "runtime/window_setup.h"
#include "scratch_directory.h"

namespace {

namespace headless = platform::headless;

// Serves as the shared target of read_sample_stream; neither test that uses it expects it to be
// filled.
runtime::sample_stream stream;

using outcome_text::row;

// F_GETFD fails with -1 on a descriptor that is not open, so this tells whether the run time
// closed the file.
bool descriptor_open(int descriptor) { return ::fcntl(descriptor, F_GETFD) != -1; }

// A picture of three text rows, so that a line feed on the last one shows
// as a scroll.
headless::script three_rows() {
    headless::script input;
    input.width = 640;
    // Sets the picture to 48 pixels tall, which is three text rows of 16 pixels each.
    input.height = 3 * 16;
    return input;
}

// Once the routine returns, the run time sends the line feed "c" still owes, which scrolls "a" off
// the top. The file line is the integer 1 in 12 columns and the double 0 in exponent form, ended
// with CR LF.
TEST(headless_flow, a_main_routine_that_returns_gets_its_files_closed_and_its_line_feed) {
    scratch::working_directory directory;
    int descriptor = -1;
    const auto got = headless::run(
        [&] {
            runtime::output_file file;
            runtime::open_output_file(file, 11, "sp.dat");
            descriptor = file.descriptor;
            runtime::write_file_line(file, {std::int32_t(1), 0.0});
            runtime::write_window_line({"a"});
            runtime::write_window_line({"b"});
            runtime::write_window_line({"c"});
        },
        three_rows());
    EXPECT_EQ(got.exit_code, 0);
    ASSERT_EQ(got.boxes.size(), 1u);
    EXPECT_EQ(got.boxes[0].request.text, "Program Terminated with exit code 0\nExit Window?");
    // The line feed "c" owed scrolled the rows up.
    ASSERT_EQ(got.text_rows.size(), 3u);
    EXPECT_EQ(row(got, 1), "b");
    EXPECT_EQ(row(got, 2), "c");
    EXPECT_EQ(row(got, 3), "");
    // The descriptor is captured inside the run and checked afterwards, so the check shows it was
    // closed at the end of the run.
    ASSERT_NE(descriptor, -1);
    EXPECT_FALSE(descriptor_open(descriptor));
    EXPECT_EQ(scratch::read_file("sp.dat"), std::string(11, ' ') + "1   0.000000000000000E+000\r\n");
}

TEST(headless_flow, the_next_run_finds_a_fresh_run_time) {
    scratch::working_directory directory;
    int descriptor = -1;
    const auto first = headless::run(
        [&] {
            runtime::output_file file;
            runtime::open_output_file(file, 11, "sp.dat");
            descriptor = file.descriptor;
            runtime::write_window_line({"first"});
            platform::read_line();  // the user closes the window here
        },
        three_rows());
    EXPECT_TRUE(first.window_closed);
    // A window closed while the program runs ends the process as it stands.
    ASSERT_NE(descriptor, -1);
    EXPECT_TRUE(descriptor_open(descriptor));

    const auto second = headless::run([] { runtime::write_window_line({"second"}); }, three_rows());
    // The descriptor left open by the first run is found closed only once the second run has
    // happened.
    EXPECT_FALSE(descriptor_open(descriptor));
    // No line feed owed from the first run: the line takes row 1.
    EXPECT_EQ(row(second, 1), "second");
    EXPECT_EQ(row(second, 2), "");
}

// The text typed at the pause is echoed on row 2. The blank added in front of a window line is not
// shown, so row 3 starts at "stop", while " za dalje return" keeps the blank that belongs to its
// own text.
TEST(headless_flow, start_then_a_pause_then_the_next_line) {
    headless::script input;
    input.typed_at_pause = {"ok\n"};
    const auto got = headless::run(
        [] {
            runtime::set_up_window();
            runtime::write_window_line({"start"});
            runtime::pause();
            runtime::write_window_line({"stop", std::int32_t(1230), " ms"});
            runtime::write_window_line({" za dalje return"});
        },
        input);
    EXPECT_EQ(got.pauses, 1);
    EXPECT_EQ(got.exit_code, 0);
    EXPECT_EQ(row(got, 1), "start");
    EXPECT_EQ(row(got, 2), "ok");
    EXPECT_EQ(row(got, 3), "stop        1230 ms");
    EXPECT_EQ(row(got, 4), " za dalje return");
    EXPECT_EQ(row(got, 5), "");
}

TEST(headless_flow, a_line_after_a_pause_and_a_clear_goes_on_row_one) {
    headless::script input;
    input.typed_at_pause = {"\n"};
    const auto got = headless::run(
        [] {
            runtime::set_up_window();
            runtime::write_window_line({"first"});
            runtime::pause();
            runtime::clear_window();
            runtime::write_window_line({std::int32_t(7), 3.5});
        },
        input);
    // After the clear, the line starts on row 1. The integer 7 loses its first blank (10 blanks,
    // not 11), and the double 3.5 follows in its 25 columns: 8 blanks and 17 characters.
    EXPECT_EQ(row(got, 1), std::string(10, ' ') + "7" + std::string(8, ' ') + "3.500000000000000");
    EXPECT_EQ(row(got, 2), "");
}

// Stop writes "stop" and ends with code 0, so the write that follows never runs.
TEST(headless_flow, stop_in_a_new_window) {
    const auto got = headless::run([] {
        runtime::set_up_window();
        runtime::stop();
        runtime::write_window_line({"never"});
    });
    EXPECT_EQ(got.exit_code, 0);
    EXPECT_EQ(row(got, 1), "stop");
    EXPECT_EQ(row(got, 2), "");
    ASSERT_EQ(got.boxes.size(), 1u);
    EXPECT_EQ(got.boxes[0].request.text, "Program Terminated with exit code 0\nExit Window?");
}

// With no window, setting up the window ends in stop with code 0. read_sample_stream is never
// reached, so no stream file appears.
TEST(headless_flow, a_failed_read_back_writes_only_stop_and_opens_no_file) {
    scratch::working_directory directory;
    headless::script input;
    input.has_window = false;
    const auto got = headless::run(
        [] {
            runtime::set_up_window();
            runtime::read_sample_stream("datatok05.dat", stream);
        },
        input);
    EXPECT_EQ(got.exit_code, 0);
    // Without a window there are no rows to show the text on; the
    // call-by-call test sees that "stop" is all that is written.
    EXPECT_EQ(got.text_rows, std::vector<std::string>{});
    ASSERT_EQ(got.boxes.size(), 1u);
    EXPECT_EQ(got.boxes[0].request.text, "Program Terminated with exit code 0\nExit Window?");
    EXPECT_FALSE(scratch::exists("datatok05.dat"));
}

// A missing stream file first shows the error box, then the termination box with code 1. "start"
// is never written, so row 1 stays empty.
TEST(headless_flow, a_missing_stream_file_shows_602_and_ends_with_one) {
    scratch::working_directory directory;
    const auto got = headless::run([] {
        runtime::set_up_window();
        runtime::read_sample_stream("datatok2e.dat", stream);
        runtime::write_window_line({"start"});
    });
    EXPECT_EQ(got.exit_code, 1);
    ASSERT_EQ(got.boxes.size(), 2u);
    const platform::box_request& report = got.boxes[0].request;
    EXPECT_EQ(report.title, "pulsert run-time error ");
    EXPECT_EQ(report.text, "pulsert: severe (602): file not found");
    EXPECT_EQ(report.icon, platform::box_icon::error);
    EXPECT_EQ(report.buttons, platform::box_buttons::ok);
    EXPECT_EQ(got.boxes[1].request.text, "Program Terminated with exit code 1\nExit Window?");
    EXPECT_EQ(row(got, 1), "");
    EXPECT_FALSE(scratch::exists("datatok2e.dat"));
}

}  // namespace
