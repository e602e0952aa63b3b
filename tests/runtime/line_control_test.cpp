// What the window lines, the pause, the clear, the stop and the window
// set-up ask of the platform, call by call.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/program.h"
#include "recording_platform.h"
#include "runtime/clear_window.h"
#include "runtime/pause.h"
#include "runtime/run_end.h"
#include "runtime/window_lines.h"
#include "runtime/window_setup.h"

namespace {

using calls = std::vector<std::string>;

// The CR goes out with each line, but its LF waits for the next output. A pause's read_line and a
// clear do not send an owed LF. After the LF owed by " x" is sent before the clear,
// end_pending_line has nothing left to send.
TEST(line_control, the_line_feed_is_owed_until_the_next_output) {
    const auto got = recording::run([] {
        runtime::write_window_line({"start"});
        runtime::pause();
        runtime::write_window_line({"stop", std::int32_t(1230), " ms"});
        runtime::write_window_line({" za dalje return"});
        runtime::pause();
        runtime::clear_window();
        runtime::write_window_line({" x"});
        runtime::clear_window();
        runtime::end_pending_line();
    });
    EXPECT_EQ(got.calls,
              (calls{"text:start", "cr", "lf", "read_line", "text:stop        1230 ms", "cr", "lf",
                     "text: za dalje return", "cr", "lf", "read_line", "clear:0", "text: x", "cr", "lf", "clear:0"}));
}

// 100 characters split into 78 and 22. Only the first part gets its LF, because the last part's LF
// is still owed when the routine ends.
TEST(line_control, a_line_that_splits_is_sent_as_two_window_lines) {
    const std::string text(100, 'y');
    const auto got = recording::run([&] { runtime::write_window_line({std::string_view(text)}); });
    EXPECT_EQ(got.calls, (calls{"text:" + std::string(78, 'y'), "cr", "lf", "text:" + std::string(22, 'y'), "cr"}));
}

// The integer field is 10 blanks plus "42"; its first blank is hidden, which leaves 9.
TEST(line_control, a_leading_number_hides_its_first_blank) {
    const auto got = recording::run([] { runtime::write_window_line({std::int32_t(42)}); });
    EXPECT_EQ(got.calls, (calls{"text:" + std::string(9, ' ') + "42", "cr"}));
}

// Stop first sends the LF owed by "x", then its own "stop" line with CR and LF, and then ends with
// code 0.
TEST(line_control, stop_writes_stop_then_sends_the_line_feed_and_ends_with_zero) {
    const auto got = recording::run([] {
        runtime::write_window_line({"x"});
        runtime::stop();
    });
    EXPECT_EQ(got.calls, (calls{"text:x", "cr", "lf", "text:stop", "cr", "lf", "end:0"}));
}

// end_program also pays the owed LF before it ends with the code it was given.
TEST(line_control, ending_the_program_sends_the_pending_line_feed_then_ends_with_its_code) {
    const auto got = recording::run([] {
        runtime::write_window_line({"x"});
        platform::end_program(7);
    });
    EXPECT_EQ(got.calls, (calls{"text:x", "cr", "lf", "end:7"}));
}

// The six size fields are -1, and the title fills 80 characters padded with blanks. Every byte
// from offset 94 to the end of the record must be zero.
TEST(window_setup, the_record_holds_six_defaults_and_the_blank_padded_title) {
    const auto got = recording::run([] { runtime::set_up_window(); });
    ASSERT_EQ(got.configs_set.size(), 1u);
    const platform::windowconfig& set = got.configs_set[0];
    // The record is packed: fields are read by value, never bound by reference.
    EXPECT_EQ(+set.pixel_width, -1);
    EXPECT_EQ(+set.pixel_height, -1);
    EXPECT_EQ(+set.text_columns, -1);
    EXPECT_EQ(+set.text_rows, -1);
    EXPECT_EQ(+set.colour_count, -1);
    EXPECT_EQ(+set.font_size, -1);
    EXPECT_EQ(std::string(set.title, 80), " high resolution gamma spectrometry" + std::string(45, ' '));
    const auto* bytes = reinterpret_cast<const unsigned char*>(&set);
    for (std::size_t offset = 94; offset < sizeof set; ++offset) EXPECT_EQ(bytes[offset], 0) << offset;
}

// Worked for height 768: m = 767, m div 8 = 95, and 7m = 5369, which div 8 gives 671, whereas 7 ×
// 95 would give 665. For height 32767, 7m = 229362 lies beyond the 16-bit range, yet the expected
// 28670 is 229362 div 8.
TEST(window_setup, the_square_viewport_forms_seven_m_before_dividing) {
    struct viewport_case {
        std::int16_t height;
        const char* viewport;
    };
    // m = height - 1; the far bound is 7m div 8, not 7 (m div 8).
    for (const viewport_case& c :
         {viewport_case{768, "viewport:95,95,671,671"}, viewport_case{1080, "viewport:134,134,944,944"},
          viewport_case{1, "viewport:0,0,0,0"}, viewport_case{32767, "viewport:4095,4095,28670,28670"}}) {
        const auto got = recording::run([] { runtime::set_up_window(); }, {true, c.height});
        EXPECT_EQ(got.calls, (calls{"setwindowconfig", "getwindowconfig", c.viewport, "colour:FFFFFF"})) << c.height;
    }
}

// When the configuration read back fails, set-up writes "stop" and ends with code 0, with no
// viewport or colour call.
TEST(window_setup, a_failed_read_back_writes_only_stop_and_ends_with_zero) {
    const auto got = recording::run([] { runtime::set_up_window(); }, {false, 768});
    EXPECT_EQ(got.calls, (calls{"setwindowconfig", "getwindowconfig", "text:stop", "cr", "lf", "end:0"}));
}

}  // namespace
