#include "ending.h"

#include <SDL2/SDL_hints.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/exception_text.h"
#include "sdl_platform.h"

namespace platform::sdl {

namespace {

// Appends the part, its control characters escaped; stops where the line
// is full, keeping room for the line feed.
std::size_t append_escaped(char (&line)[longest_line], std::size_t length, std::string_view part) {
    constexpr std::size_t room = longest_line - 1;
    static constexpr char hex[] = "0123456789abcdef";
    for (const char c : part) {
        const auto byte = static_cast<unsigned char>(c);
        char escaped[4];
        std::size_t count = 0;
        if (byte == '\n') {
            escaped[0] = '\\';
            escaped[1] = 'n';
            count = 2;
        } else if (byte < 0x20 || byte == 0x7F) {
            escaped[0] = '\\';
            escaped[1] = 'x';
            escaped[2] = hex[byte >> 4];
            escaped[3] = hex[byte & 0xF];
            count = 4;
        } else {
            escaped[0] = c;
            count = 1;
        }
        if (length + count > room) return length;
        std::memcpy(line + length, escaped, count);
        length += count;
    }
    return length;
}

// Claims the process's one ending: true for the first caller only.
bool claim_the_ending() { return !the_platform().ending.exchange(true); }

// An ending that came second: the first one ends the process within a
// moment, and this thread must neither speak nor choose the status.
[[noreturn]] void wait_to_be_ended() {
    for (;;) pause();
}

}  // namespace

void set_program_name(const char* path) {
    if (path == nullptr || *path == '\0') return;
    program_name& name = the_platform().name;
    const char* slash = std::strrchr(path, '/');
    const char* base = slash != nullptr ? slash + 1 : path;
    name.length = std::min(std::strlen(base), sizeof name.text - 1);
    std::memcpy(name.text, base, name.length);
    name.text[name.length] = '\0';
}

std::size_t compose_line(char (&line)[longest_line], std::initializer_list<std::string_view> parts) {
    const program_name& name = the_platform().name;
    std::size_t length = append_escaped(line, 0, std::string_view(name.text, name.length));
    length = append_escaped(line, length, ": ");
    for (std::string_view part : parts) length = append_escaped(line, length, part);
    line[length++] = '\n';
    return length;
}

void write_line(std::initializer_list<std::string_view> parts) {
    char line[longest_line];
    const std::size_t length = compose_line(line, parts);
    for (std::size_t done = 0; done < length;) {
        const ssize_t wrote = write(STDERR_FILENO, line + done, length - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;
        done += std::size_t(wrote);
    }
}

void report_failure(std::string_view what, std::string_view detail, std::string_view cause) {
    const std::string_view detail_separator = detail.empty() ? "" : ": ";
    const std::string_view cause_separator = cause.empty() ? "" : "; likely cause: ";
    write_line({what, detail_separator, detail, cause_separator, cause});
}

bool process_ending() { return the_platform().ending.load(); }

void end_process(int status, std::string_view what, std::string_view detail, std::string_view cause) {
    if (!claim_the_ending()) wait_to_be_ended();
    if (!what.empty()) report_failure(what, detail, cause);
    // No SDL_Quit: it would hand X errors back to Xlib's default handler
    // just before the display is closed, and an error still on its way
    // (SDL's wake-up of a window that a closed box left behind) would then
    // end the process with the wrong status.
    _exit(status);
}

void end_process_on_exception(std::string_view what) {
    char text[256];
    end_process(failure_status, what, core::describe_exception(std::current_exception(), text));
}

void end_process_window_lost(std::string_view what) {
    const int status = core::status_on_close();
    end_process(status != 0 ? status : closed_before_end_status, what);
}

namespace {

void on_ending_signal(int number) {
    // Another ending is under way (a signal on another thread, the window
    // closed): it speaks and chooses the status, this one is swallowed.
    if (!claim_the_ending()) return;
    for (const ending_signal& s : the_platform().signals.list) {
        if (s.number != number) continue;
        if (s.length > 0 && write(STDERR_FILENO, s.line, s.length) < 0) {
            // nobody to tell: the status still names the signal
        }
    }
    // The signal's own action from now on; raised here it stays blocked
    // until this handler returns, then ends the process as if never caught.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(number, &fallback, nullptr);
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
    ending_signals& signals = the_platform().signals;
    // While one handler runs no other ending signal interrupts it on its
    // thread: the second would find the ending claimed and return into a
    // handler that has not yet raised its signal.
    sigset_t all_ending;
    sigemptyset(&all_ending);
    for (const ending_signal& s : signals.list) sigaddset(&all_ending, s.number);
    for (ending_signal& s : signals.list) {
        // Ignored by whoever started us (nohup, a background job): it stays so.
        struct sigaction before {};
        if (sigaction(s.number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        s.length = compose_line(s.line, {"ended by ", s.name});
        struct sigaction action {};
        action.sa_handler = on_ending_signal;
        action.sa_mask = all_ending;
        sigaction(s.number, &action, nullptr);
    }
}

}  // namespace platform::sdl
