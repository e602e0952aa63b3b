/*
 * Records each platform call the run-time makes as one string in the run_record of the run in
 * progress, and runs each routine the way a new program would start. run first calls fresh_run on
 * the owners the previous run registered, then clears them and the failing code, and points the
 * recorder at a new record. own_run_state registers owners again during the routine. end_program
 * throws program_ended, which run catches; it then calls each owner's end_of_run, last registered
 * first, before noting "end:<code>". note may be used only inside run, since the record is set
 * only there.
 */
#include "recording_platform.h"

#include <array>
#include <cstdio>
#include <exception>
#include <optional>

#include "platform/graphics.h"
#include "platform/message_box.h"
#include "platform/program.h"
#include "platform/text.h"
#include "platform/time_of_day.h"

namespace recording {
namespace {

// The stand-in's state: the run's settings and record, and the run state
// owners the run-time registered (platform/program.h).
struct recorder {
    settings current;
    run_record* record = nullptr;
    // Filled in registration order up to owner_count; registering more owners than it holds
    // terminates the program.
    std::array<platform::run_state_owner, platform::max_run_state_owners> owners{};
    int owner_count = 0;
    // Set by failing_with; message_box counts a box as an error box only when this is 1.
    std::optional<int> failing_code;
};

// Initialised at compile time, so it needs no dynamic initialisation.
constinit recorder the_state;

recorder& the_recorder() { return the_state; }

void note(std::string call) { the_recorder().record->calls.push_back(std::move(call)); }

// step points to one of the owner's function-pointer members; the owners run from the last
// registered to the first.
void call_owners(void (*platform::run_state_owner::*step)()) {
    recorder& r = the_recorder();
    for (int i = r.owner_count - 1; i >= 0; --i) (r.owners[std::size_t(i)].*step)();
}

}  // namespace

run_record run(const std::function<void()>& routine, const settings& platform_settings) {
    recorder& r = the_recorder();
    // Each run starts as a new program would.
    call_owners(&platform::run_state_owner::fresh_run);
    // Cleared after the fresh runs, so only the owners that this routine registers are left for
    // its end.
    r.owner_count = 0;
    r.failing_code.reset();

    run_record result;
    r.current = platform_settings;
    r.record = &result;
    try {
        routine();
    } catch (const program_ended& ended) {
        // The run's end comes before the end of the program.
        call_owners(&platform::run_state_owner::end_of_run);
        note("end:" + std::to_string(ended.exit_code));
    }
    // Reset before returning, so no call outside a run reaches the finished record.
    r.record = nullptr;
    return result;
}

}  // namespace recording

namespace platform {

bool _setwindowconfig(windowconfig& config) {
    recording::the_recorder().record->configs_set.push_back(config);
    recording::note("setwindowconfig");
    return true;
}

bool _getwindowconfig(windowconfig& config) {
    recording::note("getwindowconfig");
    if (!recording::the_recorder().current.has_window) return false;
    config.pixel_height = recording::the_recorder().current.pixel_height;
    // The width is always 1024; only the height comes from the settings.
    config.pixel_width = 1024;
    return true;
}

std::int16_t _setviewport(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom) {
    recording::note("viewport:" + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) + "," +
                    std::to_string(bottom));
    return 1;
}

std::int16_t _setwindow(bool, double, double, double, double) {
    recording::note("setwindow");
    return 1;
}

colour _setcolorrgb(colour rgb) {
    char hex[16];
    // Six upper-case hex digits: for example, 0x00FF00 gives colour:00FF00.
    std::snprintf(hex, sizeof hex, "%06X", unsigned(rgb));
    recording::note(std::string("colour:") + hex);
    return 0;
}

colour _setpixel_w(double, double) { return 0; }

void _clearscreen(int area) { recording::note("clear:" + std::to_string(area)); }

void write_text(std::string_view characters) { recording::note("text:" + std::string(characters)); }
void carriage_return() { recording::note("cr"); }
void line_feed() { recording::note("lf"); }
void read_line() { recording::note("read_line"); }

box_answer message_box(const box_request& request) {
    // Any other icon, buttons, preselection or failing code is noted as "other box:"; the answer
    // is OK either way.
    const bool error_ok = request.icon == box_icon::error && request.buttons == box_buttons::ok &&
                          request.preselected == box_answer::ok && recording::the_recorder().failing_code == 1;
    recording::note(std::string(error_ok ? "box:" : "other box:") + request.title + "|" + request.text);
    return box_answer::ok;
}

void end_program(int exit_code) { throw recording::program_ended{exit_code}; }

void own_run_state(const run_state_owner& owner) {
    recording::recorder& r = recording::the_recorder();
    // An owner whose two functions are both already listed is not added again.
    for (int i = 0; i < r.owner_count; ++i)
        if (r.owners[std::size_t(i)].end_of_run == owner.end_of_run &&
            r.owners[std::size_t(i)].fresh_run == owner.fresh_run)
            return;
    if (r.owner_count == max_run_state_owners) std::terminate();
    r.owners[std::size_t(r.owner_count++)] = owner;
}
void failing_with(int exit_code) { recording::the_recorder().failing_code = exit_code; }
void beep() { recording::note("beep"); }
void say_on_stderr(std::string_view line) { recording::note("stderr:" + std::string(line)); }
time_of_day get_time_of_day() { return {0, 0, 0, 0}; }

}  // namespace platform
