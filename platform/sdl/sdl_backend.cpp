// The back-end contract on SDL. Everything that touches SDL or X is done on
// the loop thread; calls from the main routine's thread become loop
// requests.
#include <SDL2/SDL_error.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>

#include "box_window.h"
#include "core/backend.h"
#include "core/core.h"
#include "ending.h"
#include "message_loop.h"
#include "sdl_platform.h"
#include "x11.h"

namespace platform::sdl {

namespace {

// A union, so that the platform's destructor never runs: it holds the
// font's file name and the open box, which are not trivially destructible,
// and a library that calls exit() must not destroy them under the main
// routine's thread.
union never_destroyed {
    sdl_platform platform;
    constexpr never_destroyed() : platform() {}
    constexpr ~never_destroyed() {}
};

constinit never_destroyed the_one;

}  // namespace

sdl_platform& the_platform() { return the_one.platform; }

bool on_loop_thread() { return std::this_thread::get_id() == the_platform().loop_thread; }

namespace {

// The main routine's thread has nothing more to do once the process is
// ending on the loop thread.
[[noreturn]] void wait_for_the_end() {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

// A request the program cannot do without. Refused while the process
// ends, the caller waits for the end; refused by SDL's queue (full, say),
// the process ends with a word rather than wait for ever for a picture,
// an answer or a pause that would never come.
void request(loop_request what, void* data = nullptr) {
    if (post(what, data)) return;
    if (process_ending()) wait_for_the_end();
    end_process(failure_status, "cannot reach the window's message loop", SDL_GetError());
}

}  // namespace

}  // namespace platform::sdl

namespace platform::backend {

display query_display() { return sdl::the_platform().display; }

void show_window(const char (&title)[80]) {
    sdl::sdl_platform& p = sdl::the_platform();
    {
        std::lock_guard guard(p.title_lock);
        std::copy(std::begin(title), std::end(title), std::begin(p.title));
    }
    sdl::request(sdl::loop_request::show);
}

void picture_dirty() { sdl::request(sdl::loop_request::present); }

const std::uint8_t* glyph_mask(unsigned char character) { return sdl::the_platform().font.glyphs[character].data(); }

void pause_begins() { sdl::request(sdl::loop_request::pause_begins); }

void beep() {
    if (sdl::on_loop_thread()) sdl::ring_bell(sdl::the_platform().window.handle());
    else sdl::request(sdl::loop_request::beep);
}

void say_on_stderr(std::string_view line) { sdl::report_failure(line); }

box_answer show_message_box(const box_request& request) {
    sdl::box_call call;
    call.request = request;
    sdl::request(sdl::loop_request::box, &call);
    return call.wait();
}

time_of_day clock_reading() { return core::local_time_now(); }

void finish(int status) {
    sdl::request(sdl::loop_request::finish, reinterpret_cast<void*>(std::intptr_t(status)));
    sdl::wait_for_the_end();
}

}  // namespace platform::backend
