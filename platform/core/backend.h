// What the platform core needs of a back end. Exactly one back end
// (sdl or headless) is linked into a program; the core calls these and
// never knows which one it has.
//
// A new back end supplies:
// - a definition of every function below;
// - the driving side (core/core.h): it runs program_main through
//   core::run_main_routine on a thread of its own, hands typed keys to
//   core::deliver_key, reports the window closed with core::close_window,
//   and shows the picture through core::present_picture when picture_dirty
//   says it changed; a back end for programs also defines main();
// - a CMake INTERFACE library that puts its object files and the core's
//   ($<TARGET_OBJECTS:platform_core_objects>) on its users' link lines, as
//   platform_sdl and platform_headless do.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/message_box.h"
#include "platform/time_of_day.h"

namespace platform::backend {

struct display {
    bool has_window;    // false: the program runs without a window
    int width, height;  // the screen's size: what -1 asks for
    int colour_count;   // the display's colours
    int bits_per_pixel;
};

// The display the window lives on; asked once when the record is set.
display query_display();

// Shows the window (full screen) once the configuration is applied.
void show_window(const char (&title)[80]);

// The picture has turned dirty: wake the loop so it presents it. Called
// under the window's lock, once per clean-to-dirty change.
void picture_dirty();

// An 8 x 16 coverage mask (0 or 1, row-major) for a character of the
// window font. Called under the window's lock.
const std::uint8_t* glyph_mask(unsigned char character);

// A pause begins: the line input waits. Called on the main routine's
// thread without the lock. Once the screen shows the picture drawn so far,
// and every key typed before has reached the back end, the back end calls
// core::open_pause; keys reach the core through core::deliver_key.
void pause_begins();

void beep();

// One line on stderr, begun with the program's name and a colon.
void say_on_stderr(std::string_view line);

box_answer show_message_box(const box_request& request);
time_of_day clock_reading();

// The program's exit code is known and the question answered Yes: end
// the process (or the headless run) with this status.
[[noreturn]] void finish(int status);

}  // namespace platform::backend
