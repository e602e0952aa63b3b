/*
 * Ends any pending window line first, then clears the screen through the platform graphics.
 */
#include "runtime/clear_window.h"

#include "platform/graphics.h"
#include "runtime/window_lines.h"

namespace runtime {

void clear_window() {
    end_pending_line();
    platform::_clearscreen(platform::GCLEARSCREEN);
}

}  // namespace runtime
