// The pause, the stop and the error report as the user sees them, on the
// headless platform.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "outcome_text.h"
#include "platform/headless.h"
#include "runtime/clear_window.h"
#include "runtime/pause.h"
#include "runtime/reset.h"
#include "runtime/run_end.h"
#include "runtime/sample_stream.h"
#include "runtime/window_lines.h"
#include "runtime/window_setup.h"
#include "scratch_directory.h"

namespace {

namespace headless = platform::headless;

runtime::sample_stream stream;

// A program's routine, on a run-time as a new process would find it.
headless::outcome run_program(const std::function<void()>& routine, headless::script input = {}) {
    runtime::reset();
    return headless::run(routine, input);
}

using outcome_text::row;

TEST(headless_flow, start_then_a_pause_then_the_next_line) {
    headless::script input;
    input.typed_at_pause = {"ok\n"};
    const auto got = run_program(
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
    const auto got = run_program(
        [] {
            runtime::set_up_window();
            runtime::write_window_line({"first"});
            runtime::pause();
            runtime::clear_window();
            runtime::write_window_line({std::int32_t(7), 3.5});
        },
        input);
    EXPECT_EQ(row(got, 1), std::string(10, ' ') + "7" + std::string(8, ' ') + "3.500000000000000");
    EXPECT_EQ(row(got, 2), "");
}

TEST(headless_flow, stop_in_a_new_window) {
    const auto got = run_program([] {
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

TEST(headless_flow, a_failed_read_back_writes_only_stop_and_opens_no_file) {
    scratch::working_directory directory;
    headless::script input;
    input.has_window = false;
    const auto got = run_program(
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

TEST(headless_flow, a_missing_stream_file_shows_602_and_ends_with_one) {
    scratch::working_directory directory;
    const auto got = run_program([] {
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
