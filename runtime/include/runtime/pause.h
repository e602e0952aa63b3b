// The pause: the program waits for the user's Enter.
#pragma once

namespace runtime {

// Sends the pending line feed, then waits for one input line ended by
// Enter; its content is ignored.
void pause();

}  // namespace runtime
