// Everything the SDL back end keeps for the process, in one object: the
// lines it ends with when it cannot go on, whether it has begun to end,
// the display, the window font, the program's window, the open message
// box, the loop's requests and which thread runs the loop. Statically
// allocated, constant-initialised and never destroyed: the process ends
// with _exit, and nothing may tear this down under the main routine's
// thread. Filled on the first thread before the main routine's thread
// starts; afterwards the windows are touched on the first thread only.
// Reached through the_platform() alone.
#pragma once
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "box_window.h"
#include "core/backend.h"
#include "ending.h"
#include "message_loop.h"
#include "program_window.h"
#include "window_font.h"
#include "x11.h"

namespace platform::sdl {

struct sdl_platform {
    program_name name;
    ending_signals signals;
    lost_display_line lost_display;
    std::atomic<bool> ending{false};           // claimed by the first ending
    std::atomic<bool> program_started{false};  // the main routine's thread runs

    backend::display display{};
    window_font font;
    program_window window;
    open_box box;
    std::optional<std::thread::id> loop_thread;  // optional: thread::id() is not constexpr
    loop_posting posting;

    // The title handed over with the request to show the window.
    std::mutex title_lock;
    char title[80]{};
};

sdl_platform& the_platform();

bool on_loop_thread();

}  // namespace platform::sdl
