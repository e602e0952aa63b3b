// The ways the analyser's run ends early: a missing or short sample stream
// file, and a window whose configuration cannot be read back.
#include <string>
#include <vector>

#include "program_harness.h"

namespace program_test {
namespace {

using run_failure = analyser_test;

TEST_F(run_failure, a_missing_stream_file_is_reported_and_not_created) {
    const headless::outcome got = run_analyser({});
    EXPECT_EQ(got.exit_code, 1);
    ASSERT_EQ(got.boxes.size(), 2u);
    EXPECT_EQ(got.boxes[0].request.title, "pulsert run-time error ");
    EXPECT_EQ(got.boxes[0].request.text, "pulsert: severe (602): file not found");
    EXPECT_EQ(got.boxes[0].request.icon, platform::box_icon::error);
    EXPECT_EQ(got.boxes[1].request.text, end_question_error);
    EXPECT_TRUE(outcome_text::blank(got));  // no "start"
    EXPECT_EQ(got.pauses, 0);
    EXPECT_FALSE(exists("datatok05.dat"));
    EXPECT_FALSE(exists("sp.dat"));
}

TEST_F(run_failure, a_short_stream_file_is_reported_with_its_unit_and_name) {
    const std::size_t full = 8'000'048;
    // Short in the first, the second and the third read.
    for (std::size_t size : {std::size_t(0), std::size_t(3), std::size_t(6), std::size_t(8), full - 1}) {
        SCOPED_TRACE(size);
        write_file("datatok05.dat", std::string(size, '\x11'));
        const headless::outcome got = run_analyser({});
        EXPECT_EQ(got.exit_code, 1);
        EXPECT_EQ(outcome_text::error_report(got),
                  "pulsert: severe (24): end-of-file during read, unit 1, file datatok05.dat");
        ASSERT_FALSE(got.boxes.empty());
        EXPECT_EQ(got.boxes.back().request.text, end_question_error);
        EXPECT_TRUE(outcome_text::blank(got));
        EXPECT_EQ(std::filesystem::file_size("datatok05.dat"), size);  // left as it was
        EXPECT_FALSE(exists("sp.dat"));
    }
}

TEST_F(run_failure, a_failed_read_back_stops_before_any_file) {
    headless::script script;
    script.has_window = false;
    const headless::outcome got = run_analyser(script);
    EXPECT_EQ(got.exit_code, 0);
    // Only the end-of-program question: the missing file was never opened.
    ASSERT_EQ(got.boxes.size(), 1u);
    EXPECT_EQ(got.boxes[0].request.text, end_question_ok);
    // Without a window there are no text rows to show "stop" on.
    EXPECT_EQ(got.text_rows, std::vector<std::string>{});
    EXPECT_EQ(got.pauses, 0);
    EXPECT_FALSE(exists("datatok05.dat"));
    EXPECT_FALSE(exists("sp.dat"));
}

}  // namespace
}  // namespace program_test
