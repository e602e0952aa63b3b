#include "ending.h"

#include <SDL2/SDL_hints.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <system_error>

#include "message_loop.h"
#include "sdl_platform.h"

namespace platform::sdl {

void set_program_name(const char* path) {
    if (path == nullptr || *path == '\0') return;
    program_name& name = the_platform().name;
    const char* slash = std::strrchr(path, '/');
    const char* base = slash != nullptr ? slash + 1 : path;
    name.length = std::min(std::strlen(base), sizeof name.text - 1);
    std::memcpy(name.text, base, name.length);
    name.text[name.length] = '\0';
}

const char* name_of_program() { return the_platform().name.text; }

void write_line(std::initializer_list<std::string_view> parts) {
    char line[512];
    std::size_t length = 0;
    for (std::string_view part : parts) {
        if (part.empty()) continue;  // an empty view may have no data at all
        const std::size_t count = std::min(part.size(), sizeof line - 1 - length);
        std::memcpy(line + length, part.data(), count);
        length += count;
    }
    line[length++] = '\n';
    for (std::size_t done = 0; done < length;) {
        const ssize_t wrote = write(STDERR_FILENO, line + done, length - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;
        done += std::size_t(wrote);
    }
}

void report_failure(std::string_view what, std::string_view detail, std::string_view cause) {
    const program_name& name = the_platform().name;
    const std::string_view detail_separator = detail.empty() ? "" : ": ";
    const std::string_view cause_separator = cause.empty() ? "" : "; likely cause: ";
    write_line(
        {std::string_view(name.text, name.length), ": ", what, detail_separator, detail, cause_separator, cause});
}

std::string_view describe_exception(std::exception_ptr error, char (&buffer)[256]) {
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return strerror_r(ENOMEM, buffer, sizeof buffer);
    } catch (const std::system_error& e) {
        const std::error_category& category = e.code().category();
        if (category == std::generic_category() || category == std::system_category())
            return strerror_r(e.code().value(), buffer, sizeof buffer);
        return e.what();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

void end_process(int status, std::string_view what, std::string_view detail, std::string_view cause) {
    close_posting();
    if (!what.empty()) report_failure(what, detail, cause);
    // No SDL_Quit: it would hand X errors back to Xlib's default handler
    // just before the display is closed, and an error still on its way
    // (SDL's wake-up of a window that a closed box left behind) would then
    // end the process with the wrong status.
    _exit(status);
}

void end_process_window_lost(const char* what) {
    const int status = core::status_on_close();
    end_process(status != 0 ? status : closed_before_end_status, what);
}

namespace {

void on_ending_signal(int number) {
    for (const ending_signal& s : the_platform().signals.list) {
        if (s.number != number || s.length <= 0) continue;
        if (write(STDERR_FILENO, s.line, std::size_t(s.length)) < 0) break;  // nobody to tell
    }
    // The handler was reset on entry (SA_RESETHAND): the signal, blocked
    // until this returns, then ends the process with its default action.
    raise(number);
}

}  // namespace

void end_on_signals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A write that fails must fail as a write, never end the process: a
    // file over the size limit is reported as a full disk is, and a line
    // to a stderr whose reader has gone leaves the status as it is.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    for (ending_signal& s : the_platform().signals.list) {
        // Ignored by whoever started us (nohup, a background job): it stays so.
        struct sigaction before {};
        if (sigaction(s.number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        const int length = std::snprintf(s.line, sizeof s.line, "%s: ended by %s\n", name_of_program(), s.name);
        s.length = length < 0 ? 0 : std::min(length, int(sizeof s.line) - 1);
        struct sigaction action {};
        action.sa_handler = on_ending_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        sigaction(s.number, &action, nullptr);
    }
}

}  // namespace platform::sdl
