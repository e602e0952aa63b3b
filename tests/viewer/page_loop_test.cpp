// The viewer's page loop: which samples each page shows, the pause and the
// clear after every page, the last one too, and Enters typed too early.
#include "viewer/stream_viewer.h"
#include "viewer_harness.h"

namespace viewer_test {
namespace {

using page_loop = viewer_test;

// Page 100 shows samples 79,201 to 80,000; its neighbours' samples mark
// where a page is off by one.
std::unique_ptr<runtime::sample_stream> marked_stream() {
    auto stream = constant_stream(2.0);
    auto sample = [&](int i) -> double& { return stream->samples[std::size_t(i - 1)]; };
    sample(79'201) = 1.0;  // page 100, k = 1
    sample(80'000) = 3.0;  // page 100, k = 800
    sample(79'200) = 5.0;  // page 99, k = 800
    sample(80'001) = 5.0;  // never shown
    return stream;
}

TEST_F(page_loop, page_100_shows_samples_79201_to_80000) {
    write_stream(viewer_stream_file, *marked_stream());
    const headless::outcome got = run_viewer_on(viewer_stream_file, 99);
    EXPECT_TRUE(got.window_closed);  // at page 100's pause
    EXPECT_EQ(got.pauses, 99);
    const picture expected = expected_page([](int k) {
        if (k == 1) return row_of_1_0;
        if (k == 800) return row_of_3_0;
        return row_of_2_0;
    });
    EXPECT_EQ(first_difference(got.picture, expected), "");
    EXPECT_EQ(got.pixel(144, row_of_1_0), white);
    EXPECT_EQ(got.pixel(623, row_of_3_0), white);
    // Each Enter was echoed as an empty line and cleared with its page.
    EXPECT_TRUE(outcome_text::blank(got));
}

TEST_F(page_loop, after_the_last_page_the_window_is_cleared_and_the_program_ends) {
    write_stream(viewer_stream_file, *marked_stream());
    const headless::outcome got = run_viewer_on(viewer_stream_file, 100);
    EXPECT_EQ(got.exit_code, 0);
    EXPECT_EQ(got.pauses, 100);
    EXPECT_EQ(got.beeps, 0);
    EXPECT_TRUE(picture_black(got));
    EXPECT_TRUE(outcome_text::blank(got));
    ASSERT_EQ(got.boxes.size(), 1u);
    EXPECT_EQ(got.boxes[0].request.title, "murvat5");
    EXPECT_EQ(got.boxes[0].request.text, "Program Terminated with exit code 0\nExit Window?");
    EXPECT_EQ(got.boxes[0].request.icon, platform::box_icon::warning);
}

TEST_F(page_loop, an_enter_typed_while_a_page_is_drawn_skips_no_page) {
    // Page p of the first five has its sample k = p at 1.0: the picture
    // tells which page it is.
    auto stream = constant_stream(2.0);
    for (int page = 1; page <= 5; ++page) stream->samples[std::size_t((page - 1) * 800 + page - 1)] = 1.0;
    write_stream(viewer_stream_file, *stream);
    // Each entry's second Enter comes right after the first has ended the
    // pause: no pause waits for it while the next page is cleared and drawn.
    const headless::outcome got = run_viewer_on(viewer_stream_file, {"\n\n", "\n\n"});
    // Both early Enters beeped and were lost; pages 1 and 2 took one Enter
    // each and page 3's pause found none, so the user closed the window there.
    EXPECT_EQ(got.beeps, 2);
    EXPECT_EQ(got.pauses, 2);
    EXPECT_TRUE(got.window_closed);
    EXPECT_FALSE(got.exit_code.has_value());
    EXPECT_EQ(first_difference(got.picture, expected_page([](int k) { return k == 3 ? row_of_1_0 : row_of_2_0; })), "");
}

}  // namespace
}  // namespace viewer_test
