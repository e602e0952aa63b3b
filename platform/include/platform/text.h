// Window text and line input, called from the main routine's thread.
#pragma once
#include <string_view>

namespace platform {

// Writes characters at the text position, one 8 x 16 cell each, white on
// a painted black background; wraps at the last column and scrolls the
// whole text-cell area (plots included) up one row past the last row.
// The characters are in the picture when the call returns.
void write_text(std::string_view characters);

// Text position to column 1 of its row.
void carriage_return();

// Text position to the next row, same column; scrolls from the last row.
void line_feed();

// The pause's line input: waits until the user ends one line with Enter.
// Typed characters are echoed at the text position (at most 128 held;
// Backspace erases, Tab adds eight blanks up to 126), and when the line
// ends the text position is at column 1 of the row below it. The line is
// dropped; keys typed while no line input waits are refused with a beep.
void read_line();

}  // namespace platform
