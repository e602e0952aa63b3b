// What the SDL back end keeps for the process: the display, the window
// font, the program's window and which thread runs the message loop.
// Filled on the first thread before the main routine's thread starts;
// afterwards the window is touched on the first thread only.
#pragma once
#include <mutex>
#include <thread>

#include "core/backend.h"
#include "program_window.h"
#include "window_font.h"

namespace platform::sdl {

struct sdl_platform {
    backend::display display{};
    window_font font;
    program_window window;
    std::thread::id loop_thread;

    // The title handed over with the request to show the window.
    std::mutex title_lock;
    char title[80]{};
};

sdl_platform& the_platform();

bool on_loop_thread();

}  // namespace platform::sdl
