#include "runtime/pause.h"

#include "platform/text.h"
#include "runtime/window_lines.h"

namespace runtime {

void pause() {
    end_pending_line();
    // The line input ends with its own carriage return and line feed.
    platform::read_line();
}

}  // namespace runtime
