/*
 * Holds the platform's single window_state object and the helpers that read, present or reset it.
 * present_picture, copy_picture and reset take the window's lock themselves, so callers must not
 * already hold it. mark_dirty and update_scales expect it held. call_run_owners copies the owner
 * list under the lock and runs the steps after releasing it. reset runs every owner's fresh_run
 * before it clears the window data and the published codes.
 */
#include "core/window_state.h"

#include "core/backend.h"
#include "core/core.h"

namespace platform::core {

namespace {

// Not constinit: std::condition_variable has no constant constructor. It is
// set up before main, and nothing of the platform runs earlier.
window_state state;

}  // namespace

window_state& the_window() { return state; }

void mark_dirty(window_data& w) {
    // Only the clean-to-dirty step reaches the back end; present_picture clears dirty, so the next
    // change notifies again.
    if (w.dirty) return;
    w.dirty = true;
    backend::picture_dirty();
}

void update_scales(window_data& w) {
    world_mapping& m = w.mapping;
    m.x_lo = w.x1;
    m.y_lo = w.y1;
    // With viewport left 0, right 99 and world 0..1, sx is 99, and x = 1 maps through to_pixel to
    // column 99.
    m.sx = double(m.right - m.left) / (w.x2 - w.x1);
    m.sy = double(m.bottom - m.top) / (w.y2 - w.y1);
}

void present_picture(const std::function<void(const std::uint32_t*, int, int)>& present) {
    window_state& s = the_window();
    std::lock_guard guard(s.lock);
    window_data& w = s.data;
    // An empty picture is handed on as nullptr, with width and height as they stand.
    present(w.picture.empty() ? nullptr : w.picture.data(), w.width, w.height);
    w.dirty = false;
}

picture_copy copy_picture() {
    window_state& s = the_window();
    std::lock_guard guard(s.lock);
    const window_data& w = s.data;
    picture_copy copy;
    copy.width = w.width;
    copy.height = w.height;
    copy.pixels = w.picture;
    for (int row = 0; row < w.text_rows; ++row) {
        // Cells are row-major, text_columns characters per row.
        const char* first = w.cells.data() + std::size_t(row) * std::size_t(w.text_columns);
        copy.text_rows.emplace_back(first, std::size_t(w.text_columns));
    }
    return copy;
}

void call_run_owners(void (*run_state_owner::*step)()) {
    window_state& s = the_window();
    std::array<run_state_owner, max_run_state_owners> owners;
    int count;
    {
        std::lock_guard guard(s.lock);
        // A snapshot, so the steps below run without the lock.
        owners = s.data.run_owners;
        count = s.data.run_owner_count;
    }
    // Without the lock: a step may write to the window.
    for (int i = count - 1; i >= 0; --i) (owners[std::size_t(i)].*step)();
}

void reset() {
    // Runs before the data is cleared, because clearing it forgets the registered owners.
    call_run_owners(&run_state_owner::fresh_run);
    window_state& s = the_window();
    std::lock_guard guard(s.lock);
    s.data = window_data{};
    s.exit_code.forget();
    s.failing_code.forget();
    s.setup_tried.store(false);
}

}  // namespace platform::core
