// Window lines and the pending line feed they leave: after a line the text
// position stays on that line's row, and the move to the next row is owed
// until the next output needs it.
#include "runtime/window_lines.h"

#include "platform/text.h"
#include "runtime_state.h"

namespace runtime {

void end_pending_line() {
    runtime_state& state = the_runtime();
    if (state.line_feed_pending) {
        platform::line_feed();
        state.line_feed_pending = false;
    }
}

void write_window_line(std::initializer_list<item> items) {
    for (const std::string& line : assemble_lines(destination::window, items)) {
        end_pending_line();
        // The control column is not shown.
        platform::write_text(std::string_view(line).substr(1));
        platform::carriage_return();
        the_runtime().line_feed_pending = true;
    }
}

}  // namespace runtime
