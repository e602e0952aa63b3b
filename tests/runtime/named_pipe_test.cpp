// Named pipes in the files' places: a pipe that nobody reads or writes
// yet is waited for, and the wait is said once on stderr; a pipe whose
// other end is there is used at once, without a word.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "recording_platform.h"
#include "runtime/output_file.h"
#include "runtime/sample_stream.h"
#include "scratch_directory.h"

namespace {

using calls = std::vector<std::string>;
using namespace std::chrono_literals;

const std::string box = "box:pulsert run-time error |pulsert: ";
const std::string short_stream_report = box + "severe (24): end-of-file during read, unit 1, file datatok05.dat";

runtime::sample_stream stream;  // 8 MB: static, as in the programs

std::string read_all(int descriptor) {
    std::string got;
    char buffer[256];
    for (ssize_t n; (n = ::read(descriptor, buffer, sizeof buffer)) > 0;) got.append(buffer, std::size_t(n));
    return got;
}

void write_one_line(const char* name) {
    runtime::output_file file;
    runtime::open_output_file(file, 11, name);
    runtime::write_file_line(file, {std::int32_t(7)});
    runtime::close_output_file(file);
}

const std::string one_line = std::string(11, ' ') + "7\r\n";

TEST(named_pipe, an_output_pipe_nobody_reads_is_waited_for_and_said_once) {
    scratch::working_directory directory;
    ASSERT_EQ(::mkfifo("sp.dat", 0600), 0);
    std::string read_back;
    std::thread reader([&] {
        std::this_thread::sleep_for(300ms);  // the run is waiting by then
        const int pipe = ::open("sp.dat", O_RDONLY | O_CLOEXEC);
        if (pipe == -1) return;
        read_back = read_all(pipe);
        ::close(pipe);
    });
    const auto got = recording::run([] { write_one_line("sp.dat"); });
    reader.join();
    EXPECT_EQ(got.calls, calls{"stderr:waiting for sp.dat, a pipe that no process reads"});
    EXPECT_EQ(read_back, one_line);
}

TEST(named_pipe, an_output_pipe_with_a_reader_is_written_without_a_word) {
    scratch::working_directory directory;
    ASSERT_EQ(::mkfifo("sp.dat", 0600), 0);
    const int pipe = ::open("sp.dat", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_NE(pipe, -1);
    const auto got = recording::run([] { write_one_line("sp.dat"); });
    ASSERT_EQ(::fcntl(pipe, F_SETFL, 0), 0);
    EXPECT_EQ(read_all(pipe), one_line);
    ::close(pipe);
    EXPECT_EQ(got.calls, calls{});
}

// A writer that comes after the wait has been said (late == true), or one
// already waiting for its reader; each writes a stream's 8-byte header and
// closes, so the samples' read fails as for a short file.
void feed_header(bool late) {
    if (late) std::this_thread::sleep_for(600ms);
    const int pipe = ::open("datatok05.dat", O_WRONLY | O_CLOEXEC);
    if (pipe == -1) return;
    const float sigma = 1.5f;
    const std::int32_t pulses = 42;
    unsigned char header[8];
    std::memcpy(header, &sigma, 4);
    std::memcpy(header + 4, &pulses, 4);
    if (::write(pipe, header, sizeof header) != 8) ADD_FAILURE() << "the header was not written";
    ::close(pipe);
}

struct stream_pipe_case {
    const char* name;
    bool late_writer;
    calls said;
};

class stream_pipe : public ::testing::TestWithParam<stream_pipe_case> {};

TEST_P(stream_pipe, is_waited_for_and_read) {
    scratch::working_directory directory;
    ASSERT_EQ(::mkfifo("datatok05.dat", 0600), 0);
    std::thread writer(feed_header, GetParam().late_writer);
    stream.sigr = -7.0f;
    stream.npuls = -7;
    const auto got = recording::run([] { runtime::read_sample_stream("datatok05.dat", stream); });
    writer.join();
    calls expected = GetParam().said;
    expected.push_back(short_stream_report);
    expected.push_back("end:1");
    EXPECT_EQ(got.calls, expected);
    EXPECT_EQ(stream.sigr, 1.5f);
    EXPECT_EQ(stream.npuls, 42);
}

INSTANTIATE_TEST_SUITE_P(
    writers, stream_pipe,
    ::testing::Values(stream_pipe_case{"that_comes_later",
                                       true,
                                       {"stderr:waiting for datatok05.dat, a pipe that no process has written to"}},
                      stream_pipe_case{"already_there", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
