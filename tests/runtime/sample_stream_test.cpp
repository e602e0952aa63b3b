// The sample stream reader on real files: every length class, the header
// taken bit for bit, and every way the open or a read can fail.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "recording_platform.h"
#include "runtime/sample_stream.h"
#include "scratch_directory.h"
#include "stream_fixture.h"

namespace {

using calls = std::vector<std::string>;

// An 8-byte header (the float sigma, then the int32 pulse count) followed by 1,000,005 eight-byte
// samples: 8 + 8,000,040 bytes.
constexpr std::size_t full_size = 8'000'048;
const char stream_name[] = "datatok05.dat";

runtime::sample_stream stream;  // 8 MB: static, as in the programs

const std::string box = "box:pulsert run-time error |pulsert: ";

// Sample k holds k + 0.25, so a sample in the wrong place shows; the
// sigma's bits go in as given (NaNs too), and the file is cut to `size`
// or runs on beyond the samples.
std::string stream_image(std::uint32_t sigma_bits, std::int32_t pulses, std::size_t size) {
    // 8 MB, so it is kept off the stack.
    const auto source = std::make_unique<runtime::sample_stream>();
    for (int k = 1; k <= runtime::stream_samples; ++k) source->samples[std::size_t(k - 1)] = k + 0.25;
    source->npuls = pulses;
    std::string bytes = stream_fixture::file_bytes(*source);
    // The sigma's bits are copied over the first four bytes, so a NaN keeps its exact pattern.
    std::memcpy(bytes.data(), &sigma_bits, 4);
    // Runs only when size exceeds full_size and appends a byte pattern. resize then cuts a shorter
    // image: for example, size 3 keeps three of the sigma's four bytes.
    for (std::size_t i = full_size; i < size; ++i) bytes.push_back(char(i * 7));
    bytes.resize(size);
    return bytes;
}

void fill_with_sentinels() {
    // -7 marks the fields that the reader never reached.
    stream.sigr = -7.0f;
    stream.npuls = -7;
    stream.samples.fill(-7.0);
}

int open_descriptors() {
    int count = 0;
    // The directory iterator's own descriptor is listed too, but it appears the same way in both
    // counts.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

calls read_stream() {
    fill_with_sentinels();
    // Sentinels go in first, so each check sees only what this read stored.
    return recording::run([] { runtime::read_sample_stream(stream_name, stream); }).calls;
}

std::string joined(const calls& got) {
    std::string all;
    for (const std::string& call : got) all += call + "\n";
    return all;
}

const calls end_of_file = {box + "severe (24): end-of-file during read, unit 1, file datatok05.dat", "end:1"};

struct short_file_case {
    std::size_t size;
    int reads_done;  // header fields and samples taken before the short read
};

class short_stream : public testing::TestWithParam<short_file_case> {};

TEST_P(short_stream, fails_with_24_at_the_first_read_that_runs_short) {
    scratch::working_directory directory;
    // Sigma 1.5 and 42 pulses, cut to the case's size.
    scratch::write_file(stream_name, stream_image(std::bit_cast<std::uint32_t>(1.5f), 42, GetParam().size));
    const int descriptors_before = open_descriptors();

    EXPECT_EQ(read_stream(), end_of_file);
    EXPECT_EQ(open_descriptors(), descriptors_before) << "the report closes the file";
    const int reads = GetParam().reads_done;
    // Sizes 0 and 3 leave the sigma short, 4 to 7 the pulse count, and 8 the samples. At full_size
    // - 1 only the last sample is short, so the first and next-to-last samples were already
    // stored.
    EXPECT_EQ(stream.sigr, reads >= 1 ? 1.5f : -7.0f);
    EXPECT_EQ(stream.npuls, reads >= 2 ? 42 : -7);
    EXPECT_EQ(stream.sample(1), reads >= 3 ? 1.25 : -7.0);
    EXPECT_EQ(stream.sample(runtime::stream_samples - 1), reads >= 3 ? runtime::stream_samples - 1 + 0.25 : -7.0);
}

INSTANTIATE_TEST_SUITE_P(lengths, short_stream,
                         testing::Values(short_file_case{0, 0}, short_file_case{3, 0}, short_file_case{4, 1},
                                         short_file_case{6, 1}, short_file_case{7, 1}, short_file_case{8, 2},
                                         short_file_case{full_size - 1, 3}));

// A pipe ends when its writer closes: a short one fails as a short file.
TEST(sample_stream, a_pipe_whose_writer_closes_early_fails_with_24) {
    scratch::working_directory directory;
    ASSERT_EQ(::mkfifo(stream_name, 0600), 0);
    // A whole image, of which the writer sends only the first 100 bytes: the header, 11 whole
    // samples and half of the 12th.
    const std::string image = stream_image(std::bit_cast<std::uint32_t>(1.5f), 42, full_size);
    std::atomic<bool> read_over{false};
    std::thread writer([&] {
        const int pipe = ::open(stream_name, O_WRONLY | O_CLOEXEC);
        if (pipe == -1) return;
        const bool wrote = ::write(pipe, image.data(), 100) == 100;
        ::close(pipe);
        // A reader that still waits after its writer has gone would wait for
        // ever: the rest of the stream then ends its wait, and the test fails.
        for (int i = 0; i < 1000 && wrote && !read_over; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (read_over) return;
        // A non-blocking open of a pipe's write end fails at once when no reader has the pipe
        // open, so a reader that has already finished is not waited for.
        const int rest = ::open(stream_name, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (rest == -1) return;
        ::fcntl(rest, F_SETFL, 0);
        // After the fcntl the writes block again. The pipe takes the 8 MB in pieces, so the loop
        // resumes after each partial write.
        for (std::size_t done = 100; done < image.size();) {
            const ssize_t n = ::write(rest, image.data() + done, image.size() - done);
            if (n <= 0) break;
            done += std::size_t(n);
        }
        ::close(rest);
    });
    const calls got = read_stream();
    // Ends the writer's wait as soon as the read has returned.
    read_over = true;
    writer.join();
    // The 100 bytes held the whole header, so the sigma and pulse count are stored before the
    // failure.
    EXPECT_EQ(got, end_of_file);
    EXPECT_EQ(stream.sigr, 1.5f);
    EXPECT_EQ(stream.npuls, 42);
}

TEST(sample_stream, a_whole_file_is_read_bit_for_bit) {
    scratch::working_directory directory;
    const std::uint32_t nan_bits = 0xFFC12345u;  // a negative NaN with a payload
    scratch::write_file(stream_name, stream_image(nan_bits, -3, full_size));
    const int descriptors_before = open_descriptors();

    EXPECT_EQ(read_stream(), calls{});
    EXPECT_EQ(open_descriptors(), descriptors_before);
    // Compared by bits, because a NaN never equals itself.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(stream.sigr), nan_bits);
    EXPECT_EQ(stream.npuls, -3);
    // The first, second, a middle and the last sample each hold k + 0.25.
    for (int k : {1, 2, 500'000, runtime::stream_samples}) EXPECT_EQ(stream.sample(k), k + 0.25) << k;
}

TEST(sample_stream, bytes_beyond_the_stream_are_neither_read_nor_changed) {
    scratch::working_directory directory;
    // 4096 bytes past the end of the stream.
    const std::string image = stream_image(std::bit_cast<std::uint32_t>(2.0f), 9, full_size + 4096);
    scratch::write_file(stream_name, image);

    EXPECT_EQ(read_stream(), calls{});
    EXPECT_EQ(stream.sample(runtime::stream_samples), runtime::stream_samples + 0.25);
    // The file is byte for byte what was written, so the read changed nothing.
    EXPECT_TRUE(scratch::read_file(stream_name) == image);
}

TEST(sample_stream, a_missing_file_is_not_found_and_not_created) {
    scratch::working_directory directory;
    EXPECT_EQ(read_stream(), (calls{box + "severe (602): file not found", "end:1"}));
    // The failed open creates nothing.
    EXPECT_FALSE(scratch::exists(stream_name));
}

TEST(sample_stream, a_directory_in_the_files_place_fails_its_first_read) {
    scratch::working_directory directory;
    ASSERT_EQ(::mkdir(stream_name, 0755), 0);
    // A directory opens, but its first read fails with EISDIR: the system box comes first, then
    // 39.
    EXPECT_EQ(read_stream(), (calls{box + std::strerror(EISDIR),
                                    box + "severe (39): error during read, unit 1, file datatok05.dat", "end:1"}));
}

TEST(sample_stream, a_read_only_file_is_read_normally_and_left_unchanged) {
    scratch::working_directory directory;
    const std::string image = stream_image(std::bit_cast<std::uint32_t>(0.75f), 11, full_size);
    scratch::write_file(stream_name, image);
    ASSERT_EQ(::chmod(stream_name, 0444), 0);

    // Run as an unprivileged user so that the 0444 mode applies; the fields come back inside the
    // returned text.
    const std::string got = scratch::as_unprivileged_user([] {
        const calls called = read_stream();
        return joined(called) + std::to_string(stream.sigr) + " " + std::to_string(stream.npuls) + " " +
               std::to_string(stream.sample(runtime::stream_samples));
    });
    // std::to_string prints six decimals: 0.75 as 0.750000 and the last sample, 1000005.25, as
    // 1000005.250000.
    EXPECT_EQ(got, "0.750000 11 1000005.250000");
    EXPECT_TRUE(scratch::read_file(stream_name) == image);
}

TEST(sample_stream, a_write_only_file_fails_its_first_read_after_the_system_box) {
    scratch::working_directory directory;
    scratch::write_file(stream_name, stream_image(0, 0, full_size));
    // Mode 0200 lets the owner write but not read. The expected calls show the open passing and
    // the first read failing with EBADF.
    ASSERT_EQ(::chmod(stream_name, 0200), 0);

    const std::string got = scratch::as_unprivileged_user([] { return joined(read_stream()); });
    EXPECT_EQ(got, joined({box + std::strerror(EBADF),
                           box + "severe (39): error during read, unit 1, file datatok05.dat", "end:1"}));
}

TEST(sample_stream, a_file_that_may_not_be_opened_is_access_not_allowed) {
    scratch::working_directory directory;
    // A header-sized file is enough, since the open already fails.
    scratch::write_file(stream_name, stream_image(0, 0, 8));
    ASSERT_EQ(::chmod(stream_name, 0000), 0);

    const std::string got = scratch::as_unprivileged_user([] { return joined(read_stream()); });
    // A refused open gives 600 without a system box.
    EXPECT_EQ(got, joined({box + "severe (600): access not allowed", "end:1"}));
}

TEST(sample_stream, too_many_open_files) {
    scratch::working_directory directory;
    scratch::write_file(stream_name, stream_image(0, 0, full_size));

    // Run in a child, so the lowered limit does not reach the test process.
    const std::string got = scratch::in_child([] {
        // No descriptor left: the limit at the lowest free one.
        const int lowest_free = ::dup(0);
        ::close(lowest_free);
        // Descriptors must lie below the limit. If 3 is the lowest free one, a limit of 3 makes
        // the reader's open fail with EMFILE.
        const rlimit limit{rlim_t(lowest_free), rlim_t(lowest_free)};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return std::string("setrlimit failed");
        return joined(read_stream());
    });
    // EMFILE maps to 603, shown without a system box.
    EXPECT_EQ(got, joined({box + "severe (603): too many open files", "end:1"}));
}

}  // namespace
