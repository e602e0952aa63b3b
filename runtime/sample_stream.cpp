// The sample stream reader. The file is opened existing only: a missing
// file is reported as not found and no empty file is left behind.
#include "runtime/sample_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

#include "open_files.h"
#include "pipe_open.h"
#include "runtime/file_errors.h"

namespace runtime {
namespace {

// The file's numbers are little-endian and go into memory byte for byte.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(float) == 4 && sizeof(double) == 8);

constexpr int stream_unit = 1;

// Read-write first, then read-only, then write-only, as a file unit opens
// by default: the attempt that succeeds decides the message (a file that
// may only be written opens in the third and fails at its read with
// message 39; opened for reading alone it would be refused at once with
// 600, access not allowed, so the wider tries stay although only reading
// is needed). Never created, never truncated. The last attempt's error is
// the one reported. A pipe is opened for reading only: held open for
// writing too, it would never reach its end when its writer closes.
int open_existing(const char* name) {
    int descriptor = -1;
    if (is_named_pipe(name)) {
        descriptor = open_pipe_for_reading(name);
    } else {
        for (int access : {O_RDWR, O_RDONLY, O_WRONLY}) {
            descriptor = ::open(name, access | O_CLOEXEC);
            if (descriptor != -1) break;
        }
    }
    if (descriptor == -1) fatal_open_error(errno, stream_unit, name);
    if (!open_files::add(descriptor)) {
        ::close(descriptor);
        fatal_open_error(EMFILE, stream_unit, name);
    }
    return descriptor;
}

// Reads exactly count bytes; the end of the file before that is error 24,
// any other failure error 39.
void read_exactly(int descriptor, void* destination, std::size_t count, const char* name) {
    auto* bytes = static_cast<unsigned char*>(destination);
    while (count > 0) {
        const ssize_t got = ::read(descriptor, bytes, count);
        if (got > 0) {
            bytes += got;
            count -= std::size_t(got);
        } else if (got == 0) {
            fatal_read_error(0, stream_unit, name);
        } else if (errno != EINTR) {
            fatal_read_error(errno, stream_unit, name);
        }
    }
}

}  // namespace

void read_sample_stream(const char* name, sample_stream& stream) {
    const int descriptor = open_existing(name);

    // A header field is taken only when all its bytes have arrived.
    unsigned char header_field[4];
    read_exactly(descriptor, header_field, sizeof header_field, name);
    std::memcpy(&stream.sigr, header_field, sizeof header_field);
    read_exactly(descriptor, header_field, sizeof header_field, name);
    std::memcpy(&stream.npuls, header_field, sizeof header_field);

    read_exactly(descriptor, stream.samples.data(), sizeof stream.samples, name);

    open_files::remove(descriptor);
    ::close(descriptor);
}

}  // namespace runtime
