// The window configuration record: -1 fields take the platform defaults,
// anything else must already be what the window would have.
#include <algorithm>
#include <cstring>
#include <limits>

#include "core/backend.h"
#include "core/window_state.h"
#include "platform/graphics.h"

namespace platform {

namespace {

constexpr std::int32_t default_font_size = (cell_width << 16) | cell_height;
constexpr int most_colours = 256;
// The mode word: the single-window graphics mode, the only one there is.
constexpr std::int16_t graphics_mode = 1;
// The record up to (not including) the bytes the platform never writes.
constexpr std::size_t written_bytes = offsetof(windowconfig, untouched);

bool fits_record(int value) { return value >= 1 && value <= std::numeric_limits<std::int16_t>::max(); }

// Fills `out` with the configuration asked for; false when a value would
// have to be adjusted.
bool resolve(const windowconfig& asked, const backend::display& display, windowconfig& out) {
    const int width = asked.pixel_width == -1 ? display.width : asked.pixel_width;
    const int height = asked.pixel_height == -1 ? display.height : asked.pixel_height;
    if (!fits_record(width) || !fits_record(height)) return false;
    const int columns = width / cell_width;
    const int rows = height / cell_height;
    const int colours = std::min(display.colour_count, most_colours);
    if (asked.text_columns != -1 && asked.text_columns != columns) return false;
    if (asked.text_rows != -1 && asked.text_rows != rows) return false;
    if (asked.colour_count != -1 && asked.colour_count != colours) return false;
    if (asked.font_size != -1 && asked.font_size != default_font_size) return false;

    out = windowconfig{};
    out.pixel_width = std::int16_t(width);
    out.pixel_height = std::int16_t(height);
    out.text_columns = std::int16_t(columns);
    out.text_rows = std::int16_t(rows);
    out.colour_count = std::int16_t(colours);
    out.font_size = default_font_size;
    std::memcpy(out.title, asked.title, sizeof out.title);
    out.bits_per_pixel = std::int16_t(display.bits_per_pixel);
    out.zero_word = 0;
    out.mode = graphics_mode;
    return true;
}

void apply(core::window_data& w, const windowconfig& record) {
    w.has_window = true;
    w.record = record;
    w.width = record.pixel_width;
    w.height = record.pixel_height;
    w.picture.assign(std::size_t(w.width) * std::size_t(w.height), core::black);
    w.text_columns = record.text_columns;
    w.text_rows = record.text_rows;
    w.cells.assign(std::size_t(w.text_columns) * std::size_t(w.text_rows), ' ');
    w.text_row = 1;
    w.text_column = 1;
    // Until the program sets its own: the whole picture, one world unit a pixel.
    w.mapping.left = 0;
    w.mapping.top = 0;
    w.mapping.right = w.width - 1;
    w.mapping.bottom = w.height - 1;
    w.mapping.y_up = true;
    w.x1 = 0.0;
    w.y1 = 0.0;
    w.x2 = std::max(1, w.width - 1);
    w.y2 = std::max(1, w.height - 1);
    core::update_scales(w);
    w.dirty = false;
    core::mark_dirty(w);
}

}  // namespace

bool _setwindowconfig(windowconfig& config) {
    core::window_state& s = core::the_window();
    s.setup_tried.store(true);
    const backend::display display = backend::query_display();
    if (!display.has_window) return false;
    windowconfig record;
    if (!resolve(config, display, record)) return false;
    {
        std::lock_guard guard(s.lock);
        apply(s.data, record);
    }
    // Outside the lock: the back end may wait for its event thread, which
    // presents under the lock.
    backend::show_window(record.title);
    return true;
}

bool _getwindowconfig(windowconfig& config) {
    core::ensure_configured();
    core::window_state& s = core::the_window();
    std::lock_guard guard(s.lock);
    if (!s.data.has_window) return false;
    std::memcpy(&config, &s.data.record, written_bytes);
    return true;
}

namespace core {

void ensure_configured() {
    window_state& s = the_window();
    if (s.setup_tried.load()) return;
    windowconfig defaults = default_window_record();
    _setwindowconfig(defaults);
}

}  // namespace core

}  // namespace platform
