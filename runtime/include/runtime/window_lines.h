// Lines in the window. After a line the text position stays on that line's
// row: the move to the next row (the pending line feed) is owed until the
// next output needs it.
#pragma once
#include <initializer_list>

#include "runtime/free_format.h"

namespace runtime {

// Sends the items to the window: the control column is not shown; the
// line is on the screen when the call returns (pending line feed set).
void write_window_line(std::initializer_list<item> items);

// Sends the pending line feed, if one is pending.
void end_pending_line();

}  // namespace runtime
