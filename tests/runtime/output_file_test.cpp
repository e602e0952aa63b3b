// Output text files: CR LF lines, an older content replaced only once a
// line is written, two runs that write the same file one after the other,
// and the fatal open and write errors.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "recording_platform.h"
#include "runtime/file_errors.h"
#include "runtime/output_file.h"
#include "runtime/window_lines.h"
#include "scratch_directory.h"

namespace {

using calls = std::vector<std::string>;

// Every error box entry the recorder notes starts with this: the box's title, the "|" it puts
// between title and text, and the start of the text.
const std::string box = "box:pulsert run-time error |pulsert: ";

// Unit 11's file, shared by the in-process tests; each one opens it before writing, and the
// failing tests leave its closing to the report.
runtime::output_file spectrum_file;

// Puts one call on each line, so that calls made as another user can come back through the string
// that as_unprivileged_user returns.
std::string joined(const calls& got) {
    std::string all;
    for (const std::string& call : got) all += call + "\n";
    return all;
}

// F_GETFD fails on a descriptor that is not open, so false shows that the report closed the file.
bool descriptor_open(int descriptor) { return ::fcntl(descriptor, F_GETFD) != -1; }

// Each line is 39 bytes: the channel right-aligned in 12 columns, the count in 25, then CR LF.
// Zero comes out in the exponent form and 3.5 in the fixed one.
const std::string two_lines = std::string(11, ' ') + "1" + std::string(3, ' ') + "0.000000000000000E+000\r\n" +
                              std::string(11, ' ') + "5" + std::string(8, ' ') + "3.500000000000000\r\n";

// Needs spectrum_file to be open on unit 11 first.
void write_two_lines() {
    runtime::write_file_line(spectrum_file, {std::int32_t(1), 0.0});
    runtime::write_file_line(spectrum_file, {std::int32_t(5), 3.5});
}

TEST(output_file, a_new_file_holds_the_lines_with_cr_lf) {
    scratch::working_directory directory;
    // A fixed mask lets the new file's mode be checked at the end; the old mask is put back once
    // the run returns.
    const mode_t previous_mask = ::umask(022);
    const auto got = recording::run([] {
        runtime::open_output_file(spectrum_file, 11, "sp.dat");
        write_two_lines();
        runtime::close_output_file(spectrum_file);
    });
    ::umask(previous_mask);
    EXPECT_EQ(got.calls, calls{});
    EXPECT_EQ(scratch::read_file("sp.dat"), two_lines);
    // Two lines of 12 + 25 + 2 = 39 bytes each.
    EXPECT_EQ(scratch::read_file("sp.dat").size(), 2 * 39u);
    struct stat status {};
    ASSERT_EQ(::stat("sp.dat", &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST(output_file, an_older_content_stays_until_the_first_line_and_then_is_gone) {
    scratch::working_directory directory;
    const std::string older(5000, 'o');
    scratch::write_file("sp.dat", older);
    const auto got = recording::run([&] {
        runtime::open_output_file(spectrum_file, 11, "sp.dat");
        // Checked between the open and the first line: the open leaves the 5000 older bytes in
        // place.
        EXPECT_EQ(scratch::read_file("sp.dat"), older);
        write_two_lines();
        runtime::close_output_file(spectrum_file);
    });
    EXPECT_EQ(got.calls, calls{});
    // Nothing of the longer older content is left after the two lines.
    EXPECT_EQ(scratch::read_file("sp.dat"), two_lines);
}

// A spectrum of 500 channels whose counts all lie in the fixed form, and its
// file as printf lays it out: the channel in 12 columns, the count with 15
// decimals in 25, then CR LF.
double count_of_run(int run, int channel) { return run * 1000.0 + channel + 0.25; }

// For run 2, channel 1, the count 2001.25 prints as 2001.250000000000000 padded to 25 columns. 500
// lines of 39 bytes make the 19500 bytes checked below.
std::string spectrum_file_of_run(int run) {
    std::string all;
    for (int channel = 1; channel <= 500; ++channel) {
        char line[64];
        std::snprintf(line, sizeof line, "%12d%25.15f\r\n", channel, count_of_run(run, channel));
        all += line;
    }
    return all;
}

// Writes channels first to last inclusive, each with the count that the expected file uses for
// that run.
void write_channels(runtime::output_file& file, int run, int first, int last) {
    for (int channel = first; channel <= last; ++channel)
        runtime::write_file_line(file, {std::int32_t(channel), count_of_run(run, channel)});
}

// The kernel lists a process that waits for a lock with "->" before it.
bool waits_for_a_lock(pid_t process) {
    // Read afresh on each call, so a lock that has just begun to wait shows up.
    std::ifstream locks("/proc/locks");
    // The pid has a blank on each side, so that pid 12 does not match a line for 123.
    std::string pid(1, ' ');
    pid += std::to_string(process);
    pid += ' ';
    for (std::string line; std::getline(locks, line);)
        if (line.find("->") != std::string::npos && line.find(pid) != std::string::npos) return true;
    return false;
}

TEST(output_file, a_second_run_waits_for_the_first_and_leaves_its_whole_file) {
    scratch::working_directory directory;
    // 30000 older bytes, more than the 19500 a run writes, so any leftover of them would show
    // after the second run's lines.
    scratch::write_file("sp.dat", std::string(30000, 'o'));
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    // The child is the second run. It opens sp.dat only after the parent, the first run, has
    // written 250 channels and sent one byte on the pipe.
    const pid_t second = ::fork();
    ASSERT_NE(second, -1);
    if (second == 0) {
        // The second run opens the file while the first is half-way through.
        char signal = 0;
        // If the pipe closes without the byte, the child ends with 3, which fails the exit check
        // below.
        if (::read(go[0], &signal, 1) != 1) ::_exit(3);
        const auto got = recording::run([] {
            runtime::output_file file;
            runtime::open_output_file(file, 11, "sp.dat");
            write_channels(file, 2, 1, 500);
            runtime::close_output_file(file);
        });
        // It says once on stderr why it waits, and nothing else.
        ::_exit(got.calls == calls{"stderr:waiting for sp.dat, which another process holds locked"} ? 0 : 1);
    }
    ::close(go[0]);
    bool second_ended = false;
    int status = 0;
    // The first run, in the parent, keeps the file open while it waits for the child to block on
    // the lock.
    const auto first = recording::run([&] {
        runtime::output_file file;
        runtime::open_output_file(file, 11, "sp.dat");
        write_channels(file, 1, 1, 250);
        ASSERT_EQ(::write(go[1], "g", 1), 1);
        // Go on once the second run is seen waiting, or has ended (which it
        // would do, writing over these lines, were it not held back).
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!waits_for_a_lock(second) && std::chrono::steady_clock::now() < limit) {
            // Reaping here keeps the status for the checks below and marks that the child must not
            // be waited for again.
            if (::waitpid(second, &status, WNOHANG) == second) {
                second_ended = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The test expects the second run to write only after this half and the close, so that its
        // 500 lines are all the file holds.
        write_channels(file, 1, 251, 500);
        runtime::close_output_file(file);
    });
    ::close(go[1]);
    // A child already reaped in the loop is not waited for again, since a second waitpid on it
    // would fail.
    const bool reaped = second_ended || ::waitpid(second, &status, 0) == second;
    ASSERT_TRUE(reaped);
    EXPECT_EQ(first.calls, calls{});
    ASSERT_TRUE(WIFEXITED(status));
    // An exit status of 0 means the child saw exactly the one waiting line and nothing else.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string expected = spectrum_file_of_run(2);
    ASSERT_EQ(expected.size(), 19500u);
    // Compared with == so that a failure does not print both 19500-byte strings.
    EXPECT_TRUE(scratch::read_file("sp.dat") == expected) << "sp.dat is not the second run's whole file";
}

TEST(output_file, a_full_device_is_error_38_after_the_system_box) {
    scratch::working_directory directory;
    // /dev/full accepts the open but fails every write with ENOSPC; the link puts it in the file's
    // place.
    ASSERT_EQ(::symlink("/dev/full", "sp.dat"), 0);
    int descriptor = -1;
    const auto got = recording::run([&] {
        runtime::open_output_file(spectrum_file, 11, "sp.dat");
        // Taken before the writes, because the failing write ends the run and the report closes
        // the file.
        descriptor = spectrum_file.descriptor;
        write_two_lines();
    });
    // The system's text comes first in a box of its own, then the numbered report, then the end
    // with code 1.
    EXPECT_EQ(got.calls, (calls{box + std::strerror(ENOSPC),
                                box + "severe (38): error during write, unit 11, file sp.dat", "end:1"}));
    ASSERT_NE(descriptor, -1);
    EXPECT_FALSE(descriptor_open(descriptor)) << "the report closes every file";
}

TEST(output_file, a_directory_in_the_files_place_is_an_open_failure_after_the_system_box) {
    scratch::working_directory directory;
    ASSERT_EQ(::mkdir("sp.dat", 0755), 0);
    // Opening a directory for writing fails with EISDIR, which is reported the same way as the
    // full device but with number 30.
    const auto got = recording::run([] { runtime::open_output_file(spectrum_file, 11, "sp.dat"); });
    EXPECT_EQ(got.calls,
              (calls{box + std::strerror(EISDIR), box + "severe (30): open failure, unit 11, file sp.dat", "end:1"}));
}

TEST(output_file, a_missing_directory_is_file_not_found) {
    scratch::working_directory directory;
    // ENOENT maps to 602, and the expected calls show it without a system box before it.
    const auto got = recording::run([] { runtime::open_output_file(spectrum_file, 11, "nowhere/sp.dat"); });
    EXPECT_EQ(got.calls, (calls{box + "severe (602): file not found", "end:1"}));
}

TEST(output_file, a_directory_that_may_not_be_written_is_access_not_allowed) {
    scratch::working_directory directory;
    // Run as an unprivileged user so that the directory's mode is enforced; the calls come back as
    // joined text.
    const std::string got = scratch::as_unprivileged_user([] {
        // If chmod fails, the returned text cannot equal the expected calls.
        if (::chmod(".", 0555) != 0) return std::string("chmod failed");
        return joined(recording::run([] { runtime::open_output_file(spectrum_file, 11, "sp.dat"); }).calls);
    });
    EXPECT_EQ(got, joined({box + "severe (600): access not allowed", "end:1"}));
    // The refused open leaves no file behind.
    EXPECT_FALSE(scratch::exists("sp.dat"));
}

TEST(file_errors, operating_system_errors_map_to_message_numbers) {
    struct mapping {
        int os_error;
        int number;
    };
    // In the open tests above, 600 and 602 appear without the system box, while 30 comes with it.
    for (const mapping& m :
         {mapping{ENOENT, 602}, mapping{EACCES, 600}, mapping{EPERM, 600}, mapping{EROFS, 600}, mapping{EMFILE, 603},
          mapping{ENFILE, 603}, mapping{EISDIR, 30}, mapping{ELOOP, 30}, mapping{ETXTBSY, 30}})
        EXPECT_EQ(runtime::open_error_number(m.os_error), m.number) << m.os_error;
}

TEST(file_errors, a_write_failure_without_an_error_code_shows_only_the_report) {
    // An error code of 0 gives no system box, only the numbered report.
    const auto got = recording::run([] { runtime::fatal_write_error(0, 11, "sp.dat"); });
    EXPECT_EQ(got.calls, (calls{box + "severe (38): error during write, unit 11, file sp.dat", "end:1"}));
}

TEST(file_errors, the_pending_line_feed_is_sent_after_the_box) {
    const auto got = recording::run([] {
        // The window line leaves its line feed pending after the carriage return; the report sends
        // it after the box and before the end.
        runtime::write_window_line({"x"});
        runtime::fatal_read_error(0, 1, "datatok2e.dat");
    });
    EXPECT_EQ(got.calls,
              (calls{"text:x", "cr", box + "severe (24): end-of-file during read, unit 1, file datatok2e.dat", "lf",
                     "end:1"}));
}

}  // namespace
