// The program's text calls: characters, carriage return, line feed.
#include "core/text_cells.h"
#include "platform/text.h"

namespace platform {

void write_text(std::string_view characters) {
    // Each call first makes sure a default window exists, so text works before any
    // _setwindowconfig.
    core::ensure_configured();
    core::window_state& s = core::the_window();
    std::lock_guard guard(s.lock);
    // The lock is held for the whole string, so the event thread never presents it half written;
    // every byte, control codes included, is painted as one cell.
    for (char c : characters) core::put_character(s.data, static_cast<unsigned char>(c));
}

void carriage_return() {
    core::ensure_configured();
    core::window_state& s = core::the_window();
    std::lock_guard guard(s.lock);
    core::carriage_return(s.data);
}

void line_feed() {
    core::ensure_configured();
    core::window_state& s = core::the_window();
    std::lock_guard guard(s.lock);
    core::line_feed(s.data);
}

}  // namespace platform
