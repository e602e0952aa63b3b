// Character cells of the window text: painting, wrapping and scrolling.
// Every function expects the window's lock held.
#pragma once
#include "core/window_state.h"

namespace platform::core {

// Writes one character at the text position and advances it; a character
// that would go past the last column goes to column 1 of the next row.
void put_character(window_data& w, unsigned char character);

// Steps the text position back one cell (to the previous row's last
// column from column 1) and blanks that cell: the echo of a Backspace.
void erase_previous_cell(window_data& w);

void carriage_return(window_data& w);

// Next row, same column; from the last row the text area scrolls instead.
void line_feed(window_data& w);

}  // namespace platform::core
