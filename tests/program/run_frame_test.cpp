// The analyser's run frame as the user sees it: the start line, the stop
// report with the measured time, and the final report after the clear.
#include <cstdio>
#include <string>

#include "program_harness.h"

namespace program_test {
namespace {

// No pulse at all: every sample on the baseline, and a noise sigma so
// large that nothing can raise a start. The spectrum stays empty.
constexpr float quiet_sigr = 250.0f;
constexpr std::int32_t header_npuls = 4321;

class run_frame : public analyser_test {
protected:
    void SetUp() override {
        analyser_test::SetUp();
        write_stream("datatok05.dat", *constant_stream(0.2, quiet_sigr, header_npuls));
    }
};

struct stop_case {
    const char* name;
    platform::time_of_day start, end;
    const char* stop_line;
};

// The run ends at the second pause (the script has no line for it), so the
// picture shows the window as the stop report leaves it.
TEST_F(run_frame, the_stop_report_shows_the_measured_time_of_the_scripted_readings) {
    const stop_case cases[] = {
        {"across a minute and an hour", {10, 59, 58, 70}, {11, 0, 3, 20}, "stop        4500 ms"},
        {"same hundredth", {9, 30, 0, 7}, {9, 30, 0, 7}, "stop           0 ms"},
        {"one hundredth apart", {9, 30, 0, 7}, {9, 30, 0, 8}, "stop          10 ms"},
        {"across midnight", {23, 59, 59, 95}, {0, 0, 0, 5}, "stop         100 ms"},
    };
    for (const stop_case& c : cases) {
        SCOPED_TRACE(c.name);
        data = std::make_unique<analyser::analyser_data>();
        headless::script script;
        script.typed_at_pause = {"go on\n"};
        script.clock = {c.start, c.end};
        const headless::outcome got = run_analyser(script);

        EXPECT_TRUE(got.window_closed);
        EXPECT_EQ(got.pauses, 1);
        EXPECT_EQ(row(got, 1), "start");
        EXPECT_EQ(row(got, 2), "go on");
        EXPECT_EQ(row(got, 3), c.stop_line);
        EXPECT_EQ(row(got, 4), " za dalje return");
        EXPECT_EQ(row(got, 5), "");
        EXPECT_TRUE(got.boxes.empty());
        EXPECT_FALSE(exists("sp.dat"));  // step 8 has not run
    }
}

TEST_F(run_frame, the_first_pause_follows_the_start_line) {
    const headless::outcome got = run_analyser({});
    EXPECT_TRUE(got.window_closed);
    EXPECT_EQ(got.pauses, 0);
    EXPECT_EQ(row(got, 1), "start");
    EXPECT_EQ(row(got, 2), "");
}

std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

TEST_F(run_frame, an_empty_spectrum_gives_the_final_report_on_rows_one_to_four) {
    headless::script script;
    script.typed_at_pause = {"\n", "\n", "the end\n"};
    script.clock = {{10, 59, 58, 70}, {11, 0, 3, 20}};
    const headless::outcome got = run_analyser(script);

    EXPECT_EQ(got.exit_code, 0);
    EXPECT_EQ(got.pauses, 3);
    EXPECT_EQ(got.beeps, 0);
    // Total 0 of channels 1..500, the header's pulse count; no peak; the
    // mean and sigma of an empty peak have no value (0/0).
    EXPECT_EQ(row(got, 1), " obdelani sunki, vsi sunki            0        4321");
    EXPECT_EQ(row(got, 2), " sunki v vrhu            0");
    EXPECT_EQ(row(got, 3), " povprecje, sigma " + padded(" NaN", 16) + " NaN");
    EXPECT_EQ(row(got, 4), " trigger, sigr         3.500000      250.000000");
    EXPECT_EQ(row(got, 5), "the end");
    EXPECT_EQ(row(got, 6), "");

    ASSERT_EQ(got.boxes.size(), 1u);
    const platform::box_request& question = got.boxes[0].request;
    EXPECT_EQ(question.title, "vostran05");
    EXPECT_EQ(question.text, end_question_ok);
    EXPECT_EQ(question.icon, platform::box_icon::warning);
    EXPECT_EQ(question.buttons, platform::box_buttons::yes_no);

    // Every channel empty: each count in exponent form.
    std::string expected;
    for (int channel = 1; channel <= 500; ++channel) {
        char line[64];
        std::snprintf(line, sizeof line, "%12d   0.000000000000000E+000\r\n", channel);
        expected += line;
    }
    EXPECT_EQ(read_file("sp.dat"), expected);
}

}  // namespace
}  // namespace program_test
