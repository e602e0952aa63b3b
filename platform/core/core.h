// What the platform core offers the back ends (sdl, headless). The
// program-facing calls are in platform/include/platform/; these are the
// hooks a back end drives the core with.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time_of_day.h"

namespace platform::core {

// ---- Running the program -------------------------------------------------

// The process status when the window is closed before the program ended.
inline constexpr int closed_before_end_status = 2;

// Runs the main routine on the calling thread; a return counts as
// end_program(0). When the program ends it runs the run state owners' ends
// (platform/program.h), then asks the end-of-program question
// (titled with program_path's file name without directory and extension):
// Yes calls backend::finish(exit code); No returns, the back end then keeps
// the last picture until the window is closed. Returns at once, without the
// owners' ends or a question, when the window was closed while the routine
// ran.
void run_main_routine(const std::function<void()>& routine, std::string_view program_path);

// The program's exit code once it has ended (before the question), else empty.
std::optional<int> program_exit_code();

// What the process exits with when the window is closed or lost now: the
// program's exit code when it has ended, the code it fails with while it
// reports its failure (platform::failing_with), closed_before_end_status
// otherwise. Takes no lock: an ending may come from inside any call.
int status_on_close();

// The user closed the window: a waiting pause (or the next one) unwinds the
// main routine's thread without a question.
void close_window();

// ---- Keys ----------------------------------------------------------------

// Keys for deliver_key besides characters (32..126 and 160..255, Latin-1).
// key_no_character stands for any key that makes no character (an arrow,
// a function key, Delete, ...): refused like any key outside a pause, of
// no effect during one.
enum key : int { key_backspace = '\b', key_tab = '\t', key_enter = '\n', key_no_character = -1 };

// One key typed in the window, from the back end's event thread. While a
// pause waits it edits and echoes the input line; otherwise it is refused
// with a beep and lost. Other control keys during a pause are ignored.
void deliver_key(int key);

// The picture of the pause that has begun is on the screen: from now on
// its keys count. A key delivered before, though the main routine already
// waits, is refused like any key outside a pause: nothing typed ahead
// reaches a pause, however late the back end reads it. Called by the back
// end once per backend::pause_begins.
void open_pause();

// True while a pause waits for its line (begun and open).
bool pause_waiting();

// ---- The picture -----------------------------------------------------------

// Calls present(pixels, width, height) under the window's lock and marks the
// picture clean, so the next change calls backend::picture_dirty again.
// pixels is row-major, 0x00BBGGRR; nullptr with 0 x 0 before any window.
void present_picture(const std::function<void(const std::uint32_t* pixels, int width, int height)>& present);

struct picture_copy {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::vector<std::string> text_rows;  // one string of text_columns characters per row
};

// A copy of the picture and the text cells, taken under the lock.
picture_copy copy_picture();

// ---- Helpers for back ends ---------------------------------------------------

// The local time of day from the system clock (hundredths = ms / 10).
time_of_day local_time_now();

// Puts the run state owners' state back (their fresh runs), then forgets
// them and every window, pause and program state: a fresh platform and
// run-time. Only for a harness that runs many programs in one process,
// between runs.
void reset();

}  // namespace platform::core
