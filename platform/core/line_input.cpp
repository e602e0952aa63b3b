// The pause's line input: the main routine's thread waits while the back
// end's event thread edits and echoes the line.
#include <cstddef>

#include "core/backend.h"
#include "core/core.h"
#include "core/main_routine_exit.h"
#include "core/text_cells.h"
#include "platform/text.h"

namespace platform {

namespace {

constexpr std::size_t most_held = 128;
// A Tab fills with blanks up to here and no further.
constexpr std::size_t tab_limit = 126;
constexpr int tab_blanks = 8;

bool is_character(int key) { return (key >= 32 && key <= 126) || (key >= 160 && key <= 255); }

// Edits the waiting line; returns the beeps owed. Lock held.
int edit_line(core::window_data& w, int key) {
    switch (key) {
    case core::key_enter:
        w.pause_waiting = false;
        w.line_ended = true;
        core::carriage_return(w);
        core::line_feed(w);
        return 0;
    case core::key_backspace:
        if (!w.input_line.empty()) {
            w.input_line.pop_back();
            core::erase_previous_cell(w);
        }
        return 0;
    case core::key_tab:
        for (int i = 0; i < tab_blanks; ++i) {
            if (w.input_line.size() >= tab_limit) return 1;
            w.input_line.push_back(' ');
            core::put_character(w, ' ');
        }
        return 0;
    default:
        if (!is_character(key)) return 0;  // arrows, function and other control keys: no effect
        if (w.input_line.size() >= most_held) return 1;
        w.input_line.push_back(char(key));
        core::put_character(w, static_cast<unsigned char>(key));
        return 0;
    }
}

}  // namespace

void read_line() {
    core::ensure_configured();
    core::window_state& s = core::the_window();
    {
        std::lock_guard guard(s.lock);
        if (s.data.window_closed) throw core::window_closed_while_running{};
        s.data.input_line.clear();
        s.data.line_ended = false;
        s.data.pause_begun = true;
    }
    backend::pause_begins();
    std::unique_lock guard(s.lock);
    s.pause_over.wait(guard, [&] { return s.data.line_ended || s.data.window_closed; });
    const bool ended = s.data.line_ended;
    s.data.pause_begun = false;
    s.data.pause_waiting = false;
    s.data.line_ended = false;
    s.data.input_line.clear();  // the line is dropped unread
    if (!ended) throw core::window_closed_while_running{};
}

namespace core {

void deliver_key(int key) {
    window_state& s = the_window();
    int beeps = 0;
    {
        std::lock_guard guard(s.lock);
        if (!s.data.pause_waiting) {
            beeps = 1;  // nobody waits for it: refused and lost
        } else {
            beeps = edit_line(s.data, key);
            if (s.data.line_ended) s.pause_over.notify_one();
        }
    }
    for (int i = 0; i < beeps; ++i) backend::beep();
}

void open_pause() {
    window_state& s = the_window();
    std::lock_guard guard(s.lock);
    if (s.data.pause_begun && !s.data.line_ended && !s.data.window_closed) s.data.pause_waiting = true;
}

bool pause_waiting() {
    window_state& s = the_window();
    std::lock_guard guard(s.lock);
    return s.data.pause_waiting;
}

void close_window() {
    window_state& s = the_window();
    std::lock_guard guard(s.lock);
    s.data.window_closed = true;
    s.data.pause_waiting = false;
    s.pause_over.notify_all();
}

}  // namespace core

}  // namespace platform
