#include "recording_platform.h"

#include <cstdio>

#include "platform/graphics.h"
#include "platform/message_box.h"
#include "platform/program.h"
#include "platform/text.h"
#include "platform/time_of_day.h"
#include "runtime/reset.h"

namespace recording {
namespace {

settings current;
run_record* record = nullptr;

void note(std::string call) { record->calls.push_back(std::move(call)); }

}  // namespace

run_record run(const std::function<void()>& routine, const settings& platform_settings) {
    // Each run starts as a new program would.
    runtime::reset();

    run_record result;
    current = platform_settings;
    record = &result;
    try {
        routine();
    } catch (const program_ended& ended) {
        note("end:" + std::to_string(ended.exit_code));
    }
    record = nullptr;
    return result;
}

}  // namespace recording

namespace platform {

bool _setwindowconfig(windowconfig& config) {
    recording::record->configs_set.push_back(config);
    recording::note("setwindowconfig");
    return true;
}

bool _getwindowconfig(windowconfig& config) {
    recording::note("getwindowconfig");
    if (!recording::current.has_window) return false;
    config.pixel_height = recording::current.pixel_height;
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
    const bool error_ok = request.icon == box_icon::error && request.buttons == box_buttons::ok &&
                          request.preselected == box_answer::ok;
    recording::note(std::string(error_ok ? "box:" : "other box:") + request.title + "|" + request.text);
    return box_answer::ok;
}

void end_program(int exit_code) { throw recording::program_ended{exit_code}; }
void beep() { recording::note("beep"); }
void say_on_stderr(std::string_view line) { recording::note("stderr:" + std::string(line)); }
time_of_day get_time_of_day() { return {0, 0, 0, 0}; }

}  // namespace platform
