/*
 * Keeps the program's file name in the shared platform state and writes one-line reports to stderr
 * from a fixed stack buffer, without allocating. set_program_name fills the name that
 * report_failure begins each line with, and describe_exception gives the detail text for a caught
 * exception.
 */
#include "failure_report.h"

#include "sdl_platform.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

namespace platform::sdl {

void set_program_name(const char* argv0) {
    if (argv0 == nullptr || *argv0 == '\0') return;
    program_name& name = the_platform().name;
    const char* slash = std::strrchr(argv0, '/');
    const char* base = slash != nullptr ? slash + 1 : argv0;
    // At most 63 characters fit beside the terminator: "/usr/bin/tool" keeps "tool", with length
    // 4.
    name.length = std::min(std::strlen(base), sizeof name.text - 1);
    std::memcpy(name.text, base, name.length);
    name.text[name.length] = '\0';
}

const char* name_of_program() { return the_platform().name.text; }

void report_failure(std::string_view what, std::string_view detail) {
    char line[512];
    std::size_t length = 0;
    const auto append = [&](const char* text, std::size_t count) {
        // Keeps one byte free for the newline added after the parts; text past the buffer's end is
        // dropped, not wrapped.
        count = std::min(count, sizeof line - 1 - length);
        std::memcpy(line + length, text, count);
        length += count;
    };
    const program_name& name = the_platform().name;
    append(name.text, name.length);
    append(": ", 2);
    append(what.data(), what.size());
    if (!detail.empty()) {
        append(": ", 2);
        append(detail.data(), detail.size());
    }
    line[length++] = '\n';
    // A partial write resumes where it stopped and EINTR retries; any other error or a zero-byte
    // write gives up.
    for (std::size_t done = 0; done < length;) {
        const ssize_t wrote = write(STDERR_FILENO, line + done, length - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;
        done += std::size_t(wrote);
    }
}

std::string_view describe_exception(std::exception_ptr error, char (&buffer)[256]) {
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return strerror_r(ENOMEM, buffer, sizeof buffer);
    } catch (const std::system_error& e) {
        const std::error_category& category = e.code().category();
        // Codes in these categories are errno values, so the system's text is used; other
        // categories fall back to what().
        if (category == std::generic_category() || category == std::system_category())
            return strerror_r(e.code().value(), buffer, sizeof buffer);
        return e.what();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

}  // namespace platform::sdl
