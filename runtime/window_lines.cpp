// Window lines, the pause and the window clear, which share the pending
// line feed: after a line the text position stays on that line's row, and
// the move to the next row is owed until the next output needs it.
#include "runtime/free_format.h"
#include "runtime/run_end.h"
#include "platform/graphics.h"
#include "platform/text.h"

namespace runtime {
namespace {

bool line_feed_pending = false;

}  // namespace

void end_pending_line() {
    if (line_feed_pending) {
        platform::line_feed();
        line_feed_pending = false;
    }
}

void write_window_line(std::initializer_list<item> items) {
    for (const std::string& line : assemble_lines(destination::window, items)) {
        end_pending_line();
        // The control column is not shown.
        platform::write_text(std::string_view(line).substr(1));
        platform::carriage_return();
        line_feed_pending = true;
    }
}

void pause() {
    end_pending_line();
    // The line input ends with its own carriage return and line feed.
    platform::read_line();
}

void clear_window() {
    end_pending_line();
    platform::_clearscreen(platform::GCLEARSCREEN);
}

}  // namespace runtime
