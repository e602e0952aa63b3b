// The sample stream reader over files of every size near its borders.
//
// Input: byte 0 picks the size class, the next bytes the size within it,
// the rest is the file's content, repeated to fill it:
//   class 0  0 to 15 bytes              (size: byte 1 mod 16)
//   class 1  8,000,040 to 8,000,071     (size: 8,000,040 + byte 1 mod 32)
//   class 2  0 to 8,001,071             (size: bytes 1-4, little-endian, mod 8,001,072)
// The file is written in a private directory and read under the headless
// platform. A file of at least 8,000,048 bytes must be read whole, bit for
// bit, with no error box; a shorter one must end the program with
// message 24 and exit code 1. Either way the file stays as it was and no
// descriptor of it stays open.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "runtime/file_errors.h"
#include "runtime/sample_stream.h"

namespace {

constexpr std::size_t whole_file = 8 + 8 * std::size_t(runtime::stream_samples);  // 8,000,048
static_assert(sizeof(runtime::sample_stream) == whole_file, "the stream in memory is the file's bytes");

std::string directory;
std::string path;

[[noreturn]] void fail(const char* what, std::size_t size) {
    std::fprintf(stderr, "file of %zu bytes: %s\n", size, what);
    std::abort();
}

void remove_directory() {
    ::unlink(path.c_str());
    ::rmdir(directory.c_str());
}

std::uint32_t little_endian_32(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

// The harness's own bulk byte work stays out of the coverage map: it would
// only slow the runs down and tell the fuzzer nothing about the reader.
#define NO_COVERAGE __attribute__((no_sanitize("coverage")))

// Buffers for the largest file, taken once: the file's content and what is
// read back of it afterwards.
constexpr std::size_t largest_file = whole_file + 1023;
std::vector<unsigned char> content(largest_file);
std::vector<unsigned char> read_back(largest_file + 1);

// Fills content with the file that the input describes; returns its size.
NO_COVERAGE std::size_t describe_file(const std::uint8_t* data, std::size_t size) {
    std::uint8_t head[5] = {};
    if (size > 0) std::memcpy(head, data, size < 5 ? size : 5);
    std::size_t length;
    std::size_t used;
    switch (head[0] % 3) {
    case 0:
        length = head[1] % 16;
        used = 2;
        break;
    case 1:
        length = whole_file - 8 + head[1] % 32;
        used = 2;
        break;
    default:
        length = little_endian_32(head + 1) % (largest_file + 1);
        used = 5;
        break;
    }
    if (length == 0) return 0;
    // One period of the pattern, then doubled until the file is full.
    std::size_t filled = size > used ? std::min(size - used, length) : std::min<std::size_t>(256, length);
    for (std::size_t i = 0; i < filled; ++i) content[i] = size > used ? data[used + i] : (unsigned char)(i * 131 + 7);
    while (filled < length) {
        const std::size_t more = std::min(filled, length - filled);
        std::memcpy(content.data() + filled, content.data(), more);
        filled += more;
    }
    return length;
}

// Every byte of the stream set to the opposite of the byte the file holds
// for it, so that nothing left from an earlier run can pass for a read.
__attribute__((no_sanitize("coverage", "address"))) void poison(runtime::sample_stream& stream) {
    auto* memory = reinterpret_cast<unsigned char*>(&stream);
    for (std::size_t i = 0; i < whole_file; ++i) memory[i] = (unsigned char)~content[i];
}

void write_file(std::size_t length) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor == -1) fail("cannot write the test file", length);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::write(descriptor, content.data() + done, length - done);
        if (n <= 0) fail("cannot write the test file", length);
        done += std::size_t(n);
    }
    ::close(descriptor);
}

// True when the file still has exactly the length bytes of content.
bool file_unchanged(std::size_t length) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || std::size_t(status.st_size) != length) return false;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor == -1) return false;
    std::size_t done = 0;
    for (;;) {
        const ssize_t n = ::read(descriptor, read_back.data() + done, read_back.size() - done);
        if (n <= 0) break;
        done += std::size_t(n);
    }
    ::close(descriptor);
    return done == length && (done == 0 || std::memcmp(read_back.data(), content.data(), done) == 0);
}

// True when some descriptor of this process still refers to the file.
bool file_still_open() {
    DIR* descriptors = ::opendir("/proc/self/fd");
    if (descriptors == nullptr) return false;
    bool found = false;
    while (const dirent* entry = ::readdir(descriptors)) {
        char target[4096];
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        if (n > 0 && std::string(target, std::size_t(n)) == path) found = true;
    }
    ::closedir(descriptors);
    return found;
}

// Filled by the reader; 8 MB, so it lives outside the stack.
runtime::sample_stream stream;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/stream-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    // Resolve links so the descriptor check compares like with like.
    char resolved[4096];
    directory = ::realpath(pattern.c_str(), resolved) ? resolved : pattern;
    path = directory + "/datatok05.dat";
    std::atexit(remove_directory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t length = describe_file(data, size);
    write_file(length);
    const bool whole = length >= whole_file;
    if (whole) poison(stream);

    platform::headless::script input;
    input.program_name = "vostran05";
    input.box_answers = whole ? std::vector{platform::box_answer::yes}
                              : std::vector{platform::box_answer::ok, platform::box_answer::yes};
    bool returned = false;
    const platform::headless::outcome result = platform::headless::run(
        [&] {
            runtime::read_sample_stream(path.c_str(), stream);
            returned = true;
        },
        input);

    std::size_t error_boxes = 0;
    for (const auto& box : result.boxes)
        if (box.request.icon == platform::box_icon::error) ++error_boxes;

    if (whole) {
        if (!returned) fail("the reader did not return", length);
        if (error_boxes != 0) fail("an error box for a whole file", length);
        if (result.exit_code != 0) fail("exit code not 0", length);
        if (std::memcmp(&stream.sigr, content.data(), 4) != 0) fail("noise sigma differs from bytes 0-3", length);
        if (std::memcmp(&stream.npuls, content.data() + 4, 4) != 0) fail("pulse count differs from bytes 4-7", length);
        if (std::memcmp(stream.samples.data(), content.data() + 8, whole_file - 8) != 0)
            fail("samples differ from bytes 8-8,000,047", length);
    } else {
        const std::string expected = std::string(runtime::runtime_tag) +
                                     ": severe (24): end-of-file during read, unit 1, file " + path;
        if (returned) fail("the reader returned from a short file", length);
        if (error_boxes != 1 || result.boxes.empty() || result.boxes.front().request.text != expected) {
            std::fprintf(stderr, "expected the one error box \"%s\"; boxes:\n", expected.c_str());
            for (const auto& box : result.boxes) std::fprintf(stderr, "  \"%s\"\n", box.request.text.c_str());
            fail("no message 24", length);
        }
        if (result.exit_code != 1) fail("exit code not 1", length);
    }
    if (!file_unchanged(length)) fail("the file changed", length);
    if (file_still_open()) fail("the file is still open after the run", length);
    return 0;
}
