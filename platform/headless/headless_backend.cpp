// The headless back end: an in-memory screen with scripted user input.
// Everything it records is only read after the run's thread has been joined.
#include <array>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "core/backend.h"
#include "core/core.h"
#include "core/exception_text.h"
#include "platform/headless.h"

namespace platform {

namespace {

// Thrown by backend::finish to leave the run's thread after a Yes.
struct run_finished {};

// The status the desktop program ends with when its main routine throws.
constexpr int failure_status = 1;

struct session {
    std::mutex lock;
    headless::script input;
    headless::outcome result;
    std::size_t next_entry = 0, next_answer = 0, next_reading = 0;
    bool answered_yes = false;
    bool failed = false;  // the main routine threw something other than its end
};

// Not constinit: clang does not take std::string's short-string buffer as
// constant-initialised, and the fuzzers build this back end with clang.
session current_session;

session& the_session() { return current_session; }

using glyph_table = std::array<std::array<std::uint8_t, 8 * 16>, 256>;

// A vertical stroke whose column depends on the character, and a foot.
constexpr glyph_table make_glyphs() {
    glyph_table table{};
    for (int c = 0; c < 256; ++c) {
        if (c == ' ') continue;
        auto& mask = table[std::size_t(c)];
        const int stroke = 1 + c % 6;
        for (int row = 2; row <= 13; ++row) mask[std::size_t(row * 8 + stroke)] = 1;
        for (int column = 1; column <= 6; ++column) mask[std::size_t(13 * 8 + column)] = 1;
    }
    return table;
}

constexpr glyph_table glyphs = make_glyphs();

void deliver(const std::string& keys) {
    for (char key : keys) core::deliver_key(static_cast<unsigned char>(key));
}

// What the desktop program does with an exception that leaves its main
// routine: one line on stderr and a failed status, no question.
void program_failed(std::exception_ptr error) {
    char text[256];
    std::string line = "the program failed: " + std::string(core::describe_exception(error, text));
    session& s = the_session();
    std::lock_guard guard(s.lock);
    s.failed = true;
    s.result.stderr_lines.push_back(std::move(line));
}

}  // namespace

namespace backend {

display query_display() {
    session& s = the_session();
    std::lock_guard guard(s.lock);
    return display{s.input.has_window, s.input.width, s.input.height, s.input.colour_count, s.input.bits_per_pixel};
}

void show_window(const char (&)[80]) {}

void picture_dirty() {}

const std::uint8_t* glyph_mask(unsigned char character) { return glyphs[character].data(); }

// Feeds the script's entries until the line ends; with none left the user
// closes the window.
void pause_begins() {
    session& s = the_session();
    std::string typed_ahead;
    {
        std::lock_guard guard(s.lock);
        typed_ahead = s.input.typed_ahead_of_each_picture;
    }
    deliver(typed_ahead);
    // The in-memory picture is the one on the screen.
    core::open_pause();
    {
        std::lock_guard guard(s.lock);
        if (s.input.keys_from_another_thread) {
            ++s.result.pauses;
            return;
        }
    }
    while (core::pause_waiting()) {
        std::string entry;
        {
            std::lock_guard guard(s.lock);
            if (s.next_entry == s.input.typed_at_pause.size()) break;
            entry = s.input.typed_at_pause[s.next_entry++];
        }
        deliver(entry);
    }
    if (core::pause_waiting()) {
        core::close_window();
        return;
    }
    std::lock_guard guard(s.lock);
    ++s.result.pauses;
}

void beep() {
    session& s = the_session();
    std::lock_guard guard(s.lock);
    ++s.result.beeps;
}

void say_on_stderr(std::string_view line) {
    session& s = the_session();
    std::lock_guard guard(s.lock);
    s.result.stderr_lines.emplace_back(line);
}

box_answer show_message_box(const box_request& request) {
    session& s = the_session();
    std::lock_guard guard(s.lock);
    box_answer answer = request.preselected;
    if (s.next_answer < s.input.box_answers.size()) answer = s.input.box_answers[s.next_answer++];
    s.result.boxes.push_back({request, answer});
    return answer;
}

time_of_day clock_reading() {
    session& s = the_session();
    {
        std::lock_guard guard(s.lock);
        if (s.next_reading < s.input.clock.size()) return s.input.clock[s.next_reading++];
    }
    return core::local_time_now();
}

[[noreturn]] void finish(int) {
    {
        session& s = the_session();
        std::lock_guard guard(s.lock);
        s.answered_yes = true;
    }
    throw run_finished{};
}

}  // namespace backend

namespace headless {

const std::uint8_t* glyph(unsigned char character) { return glyphs[character].data(); }

void type_now(const std::string& keys) { deliver(keys); }

bool pause_waiting() { return core::pause_waiting(); }

outcome run(const std::function<void()>& main_routine, const script& input) {
    session& s = the_session();
    // The libraries' run state too, through their owners' fresh runs.
    core::reset();
    {
        std::lock_guard guard(s.lock);
        s.input = input;
        s.result = outcome{};
        s.next_entry = s.next_answer = s.next_reading = 0;
        s.answered_yes = false;
        s.failed = false;
    }
    std::thread routine_thread([&] {
        try {
            core::run_main_routine(main_routine, input.program_name);
        } catch (const run_finished&) {
        } catch (...) {
            program_failed(std::current_exception());
        }
    });
    routine_thread.join();

    std::lock_guard guard(s.lock);
    outcome result = std::move(s.result);
    result.exit_code = core::program_exit_code();
    result.window_closed = !result.exit_code.has_value() && !s.failed;
    result.answered_yes = s.answered_yes;
    result.process_status = s.failed ? failure_status : core::status_on_close();
    core::picture_copy picture = core::copy_picture();
    result.width = picture.width;
    result.height = picture.height;
    result.picture = std::move(picture.pixels);
    result.text_rows = std::move(picture.text_rows);
    return result;
}

}  // namespace headless

}  // namespace platform
