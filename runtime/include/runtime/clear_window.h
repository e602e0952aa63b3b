// The window clear, which first sends the pending line feed.
#pragma once

namespace runtime {

// Sends the pending line feed, then clears the whole window.
void clear_window();

}  // namespace runtime
