// The headless back end's test harness: runs a main routine against an
// in-memory picture with scripted input, and records what the user would
// have seen. Only tests link it.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/time_of_day.h"

namespace platform::headless {

struct script {
    int width = 1024;  // picture size that -1 gives ("the screen")
    int height = 768;
    bool has_window = true;      // false: _getwindowconfig fails
    int colour_count = 1 << 24;  // the display's colours
    int bits_per_pixel = 32;
    std::string program_name = "program";  // as argv[0] would give it: directory and extension are dropped

    // One entry per pause, consumed in order when a pause begins: the
    // keys typed, '\b' Backspace, '\t' Tab, '\n' Enter, any other byte a
    // character. An entry that does not end the line leaves the pause
    // waiting for the next entry. When the entries run out while a pause
    // waits, the user closes the window: the run ends there.
    std::vector<std::string> typed_at_pause;

    // True: pauses ignore typed_at_pause and wait for keys that another
    // thread delivers (type_now), as the desktop's event loop does.
    bool keys_from_another_thread = false;

    // Keys typed at each pause after it has begun but before its picture
    // is on the screen: the desktop reads such keys only then. Nothing
    // typed ahead reaches a pause, so each is refused with a beep.
    std::string typed_ahead_of_each_picture;

    // Answers to the message boxes, in order; when they run out a box is
    // answered with its preselected button.
    std::vector<box_answer> box_answers;

    // Readings that get_time_of_day returns, in order; when they run out
    // the real clock answers.
    std::vector<time_of_day> clock;
};

struct box_record {
    box_request request;
    box_answer answer;
};

struct outcome {
    std::optional<int> exit_code;  // the program's; empty when the window was closed first or the program failed
    bool window_closed = false;    // the run ended by closing the window before the program ended
    bool answered_yes = false;     // the end-of-program question was answered Yes
    int process_status = 0;        // what the process would exit with (2 when closed first, 1 when it failed)
    int beeps = 0;
    std::vector<std::string> stderr_lines;  // what the program said on stderr, without its name
    int pauses = 0;                         // pauses that ended with Enter (begun, with keys_from_another_thread)
    std::vector<box_record> boxes;          // every box, the end-of-program question included
    int width = 0, height = 0;
    std::vector<std::uint32_t> picture;  // row-major, 0x00BBGGRR
    std::vector<std::string> text_rows;  // the character in each cell, ' ' where none

    std::uint32_t pixel(int column, int row) const { return picture[std::size_t(row) * width + column]; }
};

// Runs main_routine on its own thread as the programs' main() would,
// then ends it with exit code 0 if it returns. Returns when the run is over
// (end-of-program question answered, or window closed by the script).
// Anything else the routine throws fails the run as it fails the desktop
// program: no question, status 1 and the stderr line "the program failed: "
// with what the exception says.
// Each run starts as a new process would: what an earlier run left (the
// window, the libraries' run state such as open files) is put back first.
outcome run(const std::function<void()>& main_routine, const script& input = {});

// The glyph the headless back end draws for a character: an 8 x 16 mask
// (0 or 1, row-major), empty for a blank, a few pixels for any other.
const std::uint8_t* glyph(unsigned char character);

// Keys typed now, from inside the main routine (between drawing calls) or
// from another thread: refused with a beep and lost unless a pause waits.
void type_now(const std::string& keys);

// True while a pause waits for its line.
bool pause_waiting();

}  // namespace platform::headless
