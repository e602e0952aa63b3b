// The viewer's sample stream file: missing and short files, two file
// names giving the same pages, and what of the file never shows.
#include <fstream>
#include <string>

#include "viewer_harness.h"

namespace viewer_test {
namespace {

using viewer_files = viewer_test;

// Checks a run that ends with exit code 1 before its first page: the error report, the last
// message box, no pause taken, nothing drawn and no text left.
void expect_fatal_end(const headless::outcome& got, const std::string& report) {
    EXPECT_EQ(got.exit_code, 1);
    EXPECT_EQ(outcome_text::error_report(got), report);
    // Asserted rather than expected, so the test stops before boxes.back() is called on an empty
    // list.
    ASSERT_FALSE(got.boxes.empty());
    EXPECT_EQ(got.boxes.back().request.text, "Program Terminated with exit code 1\nExit Window?");
    EXPECT_EQ(got.pauses, 0);
    EXPECT_TRUE(picture_black(got));  // nothing drawn
    EXPECT_TRUE(outcome_text::blank(got));
}

TEST_F(viewer_files, a_missing_file_is_reported_and_not_created) {
    const headless::outcome got = run_viewer_on(viewer_stream_file, 1);
    expect_fatal_end(got, "pulsert: severe (602): file not found");
    // The test never writes the file, so it must still be absent after the viewer tried to open
    // it.
    EXPECT_FALSE(std::filesystem::exists(viewer_stream_file));
}

TEST_F(viewer_files, a_short_file_is_reported_and_nothing_shown) {
    // The head of a whole file whose samples would all be drawn.
    const std::string whole = stream_fixture::file_bytes(*constant_stream(1.0));
    // 4 bytes of sigma, 4 of pulse count and 8 x 1,000,005 of samples: 8 + 8,000,040.
    ASSERT_EQ(whole.size(), 8'000'048u);

    // Cuts inside the first header field (3), inside the second (6), after the header (8), just
    // after sample 80,000, one sample short and one byte short. Even the cut at 640,008 bytes,
    // which holds every sample the pages show, must end the run before anything is drawn.
    const std::size_t sizes[] = {
        0,
        3,
        6,
        8,
        8 + 8 * 80'000,     // page 1 to 100 all there
        8 + 8 * 1'000'004,  // one sample short
        8'000'047,
    };
    for (std::size_t size : sizes) {
        SCOPED_TRACE(size);
        write_file(viewer_stream_file, whole.substr(0, size));
        expect_fatal_end(run_viewer_on(viewer_stream_file, 1),
                         "pulsert: severe (24): end-of-file during read, unit 1, file datatok5.dat");
    }
}

TEST_F(viewer_files, both_file_names_show_the_same_pages) {
    auto stream = constant_stream(0.0);
    // Values run from 0 to 4.2 in steps of 0.7, all inside the world window's -0.7..5.1, so every
    // sample is drawn.
    for (int i = 1; i <= 800; ++i) stream->samples[std::size_t(i - 1)] = double(i % 7) * 0.7;
    write_stream("datatok2e.dat", *stream);
    write_stream("datatok5.dat", *stream);
    const headless::outcome murvat2e = run_viewer_on("datatok2e.dat", 0);
    const headless::outcome murvat5 = run_viewer_on("datatok5.dat", 0);
    // Without this check, two all-black pictures would also compare equal.
    EXPECT_FALSE(picture_black(murvat2e));
    EXPECT_EQ(first_difference(murvat2e.picture, murvat5.picture), "");
}

TEST_F(viewer_files, the_header_and_what_follows_sample_80000_never_show) {
    auto plain = constant_stream(2.0);
    write_stream("datatok2e.dat", *plain);

    auto other = constant_stream(2.0);
    // The header values and the samples from 80,001 onward differ from the plain file, and extra
    // bytes follow the samples. None of this may change the page.
    other->sigr = -1.0e30f;
    other->npuls = -5;
    for (std::size_t i = 80'000; i < other->samples.size(); ++i) other->samples[i] = 1.0;
    write_stream("datatok5.dat", *other);
    {
        std::ofstream append("datatok5.dat", std::ios::binary | std::ios::app);
        append << "bytes beyond the samples";
    }
    const headless::outcome plain_run = run_viewer_on("datatok2e.dat", 0);
    const headless::outcome other_run = run_viewer_on("datatok5.dat", 0);
    EXPECT_EQ(first_difference(plain_run.picture, expected_page([](int) { return row_of_2_0; })), "");
    EXPECT_EQ(first_difference(other_run.picture, plain_run.picture), "");
}

}  // namespace
}  // namespace viewer_test
